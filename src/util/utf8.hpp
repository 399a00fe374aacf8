#pragma once
// UTF-8 decoding as Go does it: a byte that does not start a valid
// sequence (overlong forms, surrogates, values above U+10FFFF, truncated
// sequences) decodes as U+FFFD of length 1.
#include <cstddef>
#include <string_view>

namespace tavrel::util {

constexpr char32_t kRuneError = 0xFFFD;

struct Decoded {
  char32_t rune;
  std::size_t length;
};

// Decodes the character at the start of text; text must not be empty.
Decoded DecodeRune(std::string_view text);

}  // namespace tavrel::util
