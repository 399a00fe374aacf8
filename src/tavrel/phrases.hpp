#pragma once
// Pieces of the texts of tavrel's diagnostics.
#include <string>
#include <string_view>

namespace tavrel::cli {

// The text in single quotes, as diagnostics show what was written.
// Appended piece by piece: GCC 12 warns falsely (-Wrestrict) at -O3 about
// "'" + std::string(...).
inline std::string Quoted(std::string_view text) {
  std::string out = "'";
  out += text;
  out += '\'';
  return out;
}

// "a struct", "an enum", "an identifier": the noun with its article.
inline std::string WithArticle(std::string_view noun) {
  const bool vowel = !noun.empty() && std::string_view("aeiouAEIOU").find(noun[0]) != std::string_view::npos;
  std::string out = vowel ? "an " : "a ";
  out += noun;
  return out;
}

}  // namespace tavrel::cli
