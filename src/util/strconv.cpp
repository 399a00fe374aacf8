#include "util/strconv.hpp"

#include <string>

#include "util/failure.hpp"
#include "util/quote.hpp"

namespace tavrel::util {

namespace {

constexpr uint64_t kMaxInt32 = 2147483647;
// Digits accumulate in the unsigned 32-bit range, as Go's ParseUint does
// for bit size 32: an overflow there is reported at once, so that an
// endless digit string is "out of range" even if a bad digit follows.
constexpr uint64_t kMaxUint32 = 4294967295;

// The value of one digit character, or a number above every base.
unsigned DigitValue(char c) {
  if (c >= '0' && c <= '9') return static_cast<unsigned>(c - '0');
  if (c >= 'a' && c <= 'z') return static_cast<unsigned>(c - 'a' + 10);
  if (c >= 'A' && c <= 'Z') return static_cast<unsigned>(c - 'A' + 10);
  return 99;
}

}  // namespace

Parsed TryParseInt32(std::string_view text) {
  std::string_view digits = text;
  unsigned base = 10;
  if (digits.size() >= 3 && digits[0] == '0' && (digits[1] == 'x' || digits[1] == 'X')) {
    base = 16;
    digits.remove_prefix(2);
  } else if (digits.size() >= 2 && digits[0] == '0') {
    base = 8;  // also "0x" alone: the x is then no octal digit
    digits.remove_prefix(1);
  }
  if (digits.empty()) return {0, NumError::kSyntax};

  uint64_t value = 0;
  for (char c : digits) {
    unsigned d = DigitValue(c);
    if (d >= base) return {0, NumError::kSyntax};
    value = value * base + d;  // at most kMaxUint32 * 16 + 15: no wrap
    if (value > kMaxUint32) return {0, NumError::kRange};
  }
  if (value > kMaxInt32) return {0, NumError::kRange};
  return {static_cast<int64_t>(value), NumError::kNone};
}

std::string ParseError(std::string_view text, NumError error) {
  return "strconv.ParseInt: parsing " + Quote(text) + ": " +
         (error == NumError::kRange ? "value out of range" : "invalid syntax");
}

}  // namespace tavrel::util
