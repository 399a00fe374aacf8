#pragma once
// One finding of a comparison: the rule, the message it is about, the text,
// and its places in the two versions. It stands at the new definitions
// when there is a place there (a removed message has none), with a note at
// the old place.
#include <optional>
#include <string>
#include <vector>

#include "compat/rules.hpp"
#include "util/span.hpp"

namespace tavrel::compat {

struct Finding {
  Finding(RuleId r, std::string m, std::string t, std::optional<util::Span> n, std::optional<util::Span> o,
          std::string note)
      : rule(r), message(std::move(m)), text(std::move(t)), newAt(n), oldAt(o), oldNote(std::move(note)) {}

  RuleId rule;
  std::string message;               // the name of the message it is about
  std::string text;
  std::optional<util::Span> newAt;   // in the new definitions' joined input
  std::optional<util::Span> oldAt;   // in the old definitions' joined input
  std::string oldNote;               // the note at oldAt when the finding stands at newAt
  // A further note in the new definitions (the struct whose change moved a field).
  std::optional<util::Span> causeAt;
  std::string causeNote;

  const Rule& rule_row() const { return RuleOf(rule); }
};

}  // namespace tavrel::compat
