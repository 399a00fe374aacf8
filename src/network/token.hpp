#pragma once
// The tokens of a network file: names, decimal numbers, braces, the end,
// and anything else as a bad token that the parser reports.
#include <string_view>

#include "util/span.hpp"

namespace tavrel::network {

enum class TokenKind {
  kName,    // a letter or _, then letters, digits, _ - / (a message name may hold - and /)
  kNumber,  // decimal digits
  kOpen,    // {
  kClose,   // }
  kEnd,     // end of the file
  kBad,     // a character no token starts with, or digits run into letters (3x)
};

struct Token {
  TokenKind kind;
  std::string_view text;
  util::Span at;  // in the joined text the file lies in
};

}  // namespace tavrel::network
