/*
 * Reads an enumerator's text as a C integer, then fits it to the carrier's width and sign.
 */
#include "layout/enumvalue.hpp"

namespace tavrel::layout {

namespace {

int DigitValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  // Above every base used here, so the caller's digit test rejects it.
  return 99;
}

std::optional<uint64_t> ReadAsC(std::string_view text) {
  unsigned base = 10;
  if (text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
    base = 16;
    text.remove_prefix(2);
  } else if (text.size() > 1 && text[0] == '0') {
    // A lone 0x also lands here, where the x fails as an octal digit.
    base = 8;
  }
  if (text.empty()) return std::nullopt;
  uint64_t value = 0;
  for (char c : text) {
    auto d = static_cast<unsigned>(DigitValue(c));
    // Tests for overflow before multiplying, since the product would wrap unnoticed.
    if (d >= base || value > (UINT64_MAX - d) / base) return std::nullopt;
    value = value * base + d;
  }
  return value;
}

}  // namespace

std::optional<int64_t> WireValue(std::string_view text, ast::BaseKind carrier) {
  std::optional<uint64_t> raw = ReadAsC(text);
  if (!raw) return std::nullopt;
  const ast::BaseTypeRow& row = ast::Row(carrier);
  // Comes before the masking, which would turn 256 into 0 where C gives 1.
  if (carrier == ast::BaseKind::kBool) return *raw != 0 ? 1 : 0;
  const int bits = static_cast<int>(row.size) * 8;
  uint64_t v = bits == 64 ? *raw : *raw & ((uint64_t{1} << bits) - 1);
  if (row.isSigned && bits < 64 && (v >> (bits - 1)) != 0) {
    // For a signed 8-bit carrier, 0xFF becomes 255 - 256 = -1.
    return static_cast<int64_t>(v) - (int64_t{1} << bits);
  }
  return static_cast<int64_t>(v);
}

}  // namespace tavrel::layout
