#pragma once
// Go-style double-quoted strings (%q): printable characters as they are,
// the usual backslash escapes, \xNN for a byte that is not valid UTF-8.
#include <string>
#include <string_view>

namespace tavrel::util {

std::string Quote(std::string_view text);

// The text in single quotes, as diagnostics show what was written.
// Appended piece by piece: GCC 12 warns falsely (-Wrestrict) at -O3 about
// "'" + std::string(...).
inline std::string Quoted(std::string_view text) {
  std::string out = "'";
  out += text;
  out += '\'';
  return out;
}

}  // namespace tavrel::util
