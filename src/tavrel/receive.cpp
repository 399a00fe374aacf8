/*
 * Checks the names of a -receive list against the messages of the schema and returns one error for
 * each name that is not a message; an empty result means that the list passes. The names are first
 * looked up together in one walk over the messages, and only those left without a match are
 * examined further. For these the likely causes are tried in a fixed order: an empty name, blanks
 * around a real message name, a struct, an enum, and last a misspelling.
 */
#include "tavrel/receive.hpp"

#include <algorithm>
#include <string>
#include <unordered_map>

#include "diag/suggest.hpp"
#include "tavrel/phrases.hpp"
#include "util/list.hpp"

namespace tavrel::cli {
namespace {

// Takes in '\v' and '\f' too, which the lexer does not skip between tokens.
bool Blank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; }

// The result is a view into the same characters, so nothing is copied; a name of blanks alone
// becomes empty.
std::string_view Trim(std::string_view s) {
  while (!s.empty() && Blank(s.front())) s.remove_prefix(1);
  while (!s.empty() && Blank(s.back())) s.remove_suffix(1);
  return s;
}

}  // namespace

std::vector<diag::Diagnostic> CheckReceive(std::string_view receive, const ast::Tavrel& schema) {
  const std::vector<std::string_view> asked = util::SplitListViews(receive);
  if (asked.empty()) return {};
  // One walk over the messages finds the names.
  std::unordered_map<std::string_view, const ast::Message*> found;
  found.reserve(asked.size());
  // A name asked for twice gets one entry here, but the loop below goes over `asked`, so a wrong
  // name given twice is reported twice.
  for (std::string_view name : asked) found.emplace(name, nullptr);
  for (const ast::Message& m : schema.Messages) {
    if (auto it = found.find(m.Name); it != found.end()) it->second = &m;
  }
  std::vector<diag::Diagnostic> errors;
  std::vector<std::string_view> names;  // of every message, for suggestions
  auto error = [&](std::string text) { errors.push_back({diag::Severity::kError, std::nullopt, std::move(text), {}}); };
  for (std::string_view name : asked) {
    if (found.at(name) != nullptr) continue;
    const std::string shown = Quoted(name);
    // "A,,B" splits into "A", "" and "B", and the middle one ends up here.
    if (name.empty()) {
      error("-receive holds an empty name (two commas in a row, or a comma at its start or end)");
      continue;
    }
    // Filled at the first name that needs it, in the order of schema.Messages; the index taken for
    // the suggestion below depends on that order.
    if (names.empty()) {
      for (const ast::Message& m : schema.Messages) names.push_back(m.Name);
    }
    const std::string_view trimmed = Trim(name);
    const bool blanks = trimmed != name;
    if (blanks && std::find(names.begin(), names.end(), trimmed) != names.end()) {
      error("-receive name " + shown + " has blanks around it, which tavrelgen keeps: remove them");
      continue;
    }
    // One text for both faults when the name also has blanks.
    const std::string head = blanks ? "-receive name " + shown + " has blanks around it, which tavrelgen keeps, and "
                                    : "-receive names " + shown + ", which ";
    // The error itself has no place, since the list is not part of the schema text; only its notes
    // point there.
    diag::Diagnostic d{diag::Severity::kError, std::nullopt, "", {}};
    const std::string what = Quoted(trimmed);
    if (const ast::StructRef s = schema.Structs.Find(trimmed)) {
      d.text = head + (blanks ? "names a struct" : "is a struct") + ", not a message";
      d.notes.push_back(diag::Note(s->NameAt, "struct " + what + " is defined here"));
    } else if (const ast::EnumRef e = schema.Enums.Find(trimmed)) {
      d.text = head + (blanks ? "names an enum" : "is an enum") + ", not a message";
      d.notes.push_back(diag::Note(e->NameAt, "enum " + what + " is defined here"));
    } else {
      d.text = head + "is no message";
      if (auto near = diag::Nearest(trimmed, names)) {
        d.text += "; did you mean " + Quoted(*near) + "?";
        // The position in `names` is also the position in schema.Messages, so the near name leads
        // back to its message; of two messages with one name the first is taken.
        const ast::Message& m = schema.Messages[static_cast<std::size_t>(std::find(names.begin(), names.end(), *near) - names.begin())];
        d.notes.push_back(diag::Note(m.NameAt, Quoted(*near) + " is defined here"));
      }
    }
    errors.push_back(std::move(d));
  }
  return errors;
}

}  // namespace tavrel::cli
