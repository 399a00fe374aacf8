#pragma once
// Pieces of the texts of tavrel's diagnostics.
#include <string>
#include <string_view>

#include "util/quote.hpp"

namespace tavrel::cli {

using util::Quoted;

// "a struct", "an enum", "an identifier": the noun with its article.
inline std::string WithArticle(std::string_view noun) {
  const bool vowel = !noun.empty() && std::string_view("aeiouAEIOU").find(noun[0]) != std::string_view::npos;
  std::string out = vowel ? "an " : "a ";
  out += noun;
  return out;
}

}  // namespace tavrel::cli
