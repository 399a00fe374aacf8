#include "codegen/go/gonames.hpp"

#include <algorithm>
#include <array>

namespace tavrel::codegen::go {

namespace {

constexpr std::array<std::string_view, 25> keywords = {
    "break",     "case", "chan",   "const",  "continue", "default", "defer",  "else",   "fallthrough",
    "for",       "func", "go",     "goto",   "if",       "import",  "interface", "map", "package",
    "range",     "return", "select", "struct", "switch", "type",    "var",
};

constexpr bool IsLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_'; }
constexpr bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Letters, digits and the underscore by byte: one look-up per character of
// every name.
constexpr std::array<bool, 256> kWordByte = [] {
  std::array<bool, 256> t{};
  for (int c = 0; c < 256; ++c) {
    t[static_cast<std::size_t>(c)] = IsLetter(static_cast<char>(c)) || IsDigit(static_cast<char>(c));
  }
  return t;
}();

// The text in single quotes. Appended piece by piece: at -O3, GCC 12 warns
// falsely (-Wrestrict) about "'" + std::string(...).
std::string Quoted(std::string_view text) {
  std::string out = "'";
  out += text;
  out += '\'';
  return out;
}

}  // namespace

bool IsGoKeyword(std::string_view word) {
  // Every name of a schema is checked: most words leave at their length or
  // first letter, before any comparison.
  if (word.size() < 2 || word.size() > 11) {
    return false;
  }
  switch (word[0]) {
    case 'b': case 'c': case 'd': case 'e': case 'f': case 'g': case 'i': case 'm':
    case 'p': case 'r': case 's': case 't': case 'v':
      break;
    default:
      return false;
  }
  return std::find(keywords.begin(), keywords.end(), word) != keywords.end();
}

namespace {

// Letters, digits and underscores, not starting with a digit: what
// CheckName accepts apart from the keywords.
bool IsIdentifier(std::string_view name) {
  if (name.empty() || IsDigit(name[0])) {
    return false;
  }
  for (char c : name) {
    if (!kWordByte[static_cast<unsigned char>(c)]) {
      return false;
    }
  }
  return true;
}

}  // namespace

std::optional<NameFault> CheckName(std::string_view name) {
  if (name.empty()) {
    return NameFault{0, "empty name"};
  }
  if (IsDigit(name[0])) {
    return NameFault{0, "a Go name cannot start with a digit"};
  }
  std::size_t end = 0;
  while (end < name.size() && (IsLetter(name[end]) || IsDigit(name[end]))) {
    ++end;
  }
  std::string_view word = name.substr(0, end);
  if (IsGoKeyword(word)) {
    return NameFault{0, Quoted(word) + " is a Go keyword, not a name"};
  }
  if (end == name.size()) {
    return std::nullopt;
  }
  if (name.substr(end, 2) == "//") {
    return NameFault{end, "'//' in a name would start a comment"};
  }
  return NameFault{end, Quoted(name.substr(end, 1)) + " cannot appear in a Go name"};
}

bool IsGoName(std::string_view name) {
  // Every keyword starts with a lower-case letter.
  return IsIdentifier(name) && !(name[0] >= 'a' && name[0] <= 'z' && IsGoKeyword(name));
}

// Capitalising changes only a first letter a-z, and what starts with an
// upper-case letter or an underscore is no keyword.
bool IsCapitalisedGoName(std::string_view name) { return IsIdentifier(name); }

}  // namespace tavrel::codegen::go
