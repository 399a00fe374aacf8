#pragma once
// One finding about the input, as compilers report them: a severity, the
// text it is about, what is wrong, and notes at other places.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "util/span.hpp"

namespace tavrel::diag {

enum class Severity { kError, kWarning, kNote };

struct Diagnostic {
  Severity severity = Severity::kError;
  std::optional<util::Span> at;  // none: about no place of the input
  std::string text;
  std::vector<Diagnostic> notes;  // each at a place of its own
  // A warning's name, by which -W options select it and which follows its
  // text as "[-WNAME]" ("[-Werror=NAME]" once made an error); empty for
  // the rest.
  std::string_view warning = {};
};

inline Diagnostic Note(util::Span at, std::string text) { return {Severity::kNote, at, std::move(text), {}}; }

}  // namespace tavrel::diag
