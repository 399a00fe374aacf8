#include "util/utf8.hpp"

#include <cstdint>

namespace tavrel::util {

namespace {

// The bounds of the second byte depend on the first one: they are what
// excludes overlong forms (E0, F0), surrogates (ED) and values above
// U+10FFFF (F4). Every later byte is a plain continuation byte 80..BF.
struct Lead {
  uint8_t size;  // 0: not a valid first byte
  uint8_t lo;
  uint8_t hi;
};

constexpr Lead lead(uint8_t b) {
  if (b < 0xC2) return {0, 0, 0};  // continuation bytes, C0/C1 overlong
  if (b < 0xE0) return {2, 0x80, 0xBF};
  if (b == 0xE0) return {3, 0xA0, 0xBF};
  if (b == 0xED) return {3, 0x80, 0x9F};
  if (b < 0xF0) return {3, 0x80, 0xBF};
  if (b == 0xF0) return {4, 0x90, 0xBF};
  if (b < 0xF4) return {4, 0x80, 0xBF};
  if (b == 0xF4) return {4, 0x80, 0x8F};
  return {0, 0, 0};
}

constexpr Decoded kInvalid{kRuneError, 1};

}  // namespace

Decoded DecodeRune(std::string_view text) {
  const auto b0 = static_cast<uint8_t>(text[0]);
  if (b0 < 0x80) return {b0, 1};
  const Lead l = lead(b0);
  if (l.size == 0 || text.size() < l.size) return kInvalid;
  const auto b1 = static_cast<uint8_t>(text[1]);
  if (b1 < l.lo || b1 > l.hi) return kInvalid;
  // The first byte keeps 5, 4 or 3 value bits for 2, 3 or 4 bytes.
  char32_t rune = ((b0 & (0x7F >> l.size)) << 6) | (b1 & 0x3F);
  for (std::size_t i = 2; i < l.size; ++i) {
    const auto b = static_cast<uint8_t>(text[i]);
    if (b < 0x80 || b > 0xBF) return kInvalid;
    rune = (rune << 6) | (b & 0x3F);
  }
  return {rune, l.size};
}

}  // namespace tavrel::util
