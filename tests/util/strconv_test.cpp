/*
 * Checks the reading of 32-bit integers written in decimal, octal or hexadecimal against the
 * values and error texts that Go gives. A helper turns a parse into one string, the number or the
 * error message, so a table row holds just an input and an expected text. Signs are the exception
 * to Go's behaviour and have a test of their own, and a very long digit string checks that
 * overflow is reported as such.
 */
#include "util/strconv.hpp"

#include <gtest/gtest.h>

#include <string>

namespace tavrel::util {
namespace {

// The value, or the error text.
std::string Outcome(std::string_view text) {
  // The value is used only when the error is kNone; otherwise the original text goes in again,
  // because the message quotes it.
  const Parsed parsed = TryParseInt32(text);
  return parsed.error == NumError::kNone ? std::to_string(parsed.value) : ParseError(text, parsed.error);
}

// Every row was checked against Go 1.19's strconv.ParseInt(text, 0, 32).
TEST(TryParseInt32, AgreesWithGo) {
  // The prefix picks the base: 0x or 0X is hexadecimal and a leading 0 octal, so 010 is 8 and 08
  // is a syntax error. The largest value is 2^31 - 1, so 0x7FFFFFFF passes and 0x80000000 is out
  // of range.
  const struct {
    std::string text;
    std::string want;
  } cases[] = {
      {"0", "0"},
      {"00", "0"},
      {"7", "7"},
      {"010", "8"},
      {"2147483647", "2147483647"},
      {"0x7FFFFFFF", "2147483647"},
      {"0x7fffffff", "2147483647"},
      {"017777777777", "2147483647"},
      {"0X1f", "31"},
      {"0x0", "0"},
      {"0x00000000000000000001", "1"},
      {"", R"(strconv.ParseInt: parsing "": invalid syntax)"},
      {"0x", R"(strconv.ParseInt: parsing "0x": invalid syntax)"},
      {"08", R"(strconv.ParseInt: parsing "08": invalid syntax)"},
      {"09", R"(strconv.ParseInt: parsing "09": invalid syntax)"},
      {"08x", R"(strconv.ParseInt: parsing "08x": invalid syntax)"},
      {"0xg", R"(strconv.ParseInt: parsing "0xg": invalid syntax)"},
      {"0x-1", R"(strconv.ParseInt: parsing "0x-1": invalid syntax)"},
      {"12a", R"(strconv.ParseInt: parsing "12a": invalid syntax)"},
      {"0x12s", R"(strconv.ParseInt: parsing "0x12s": invalid syntax)"},
      {" 1", R"(strconv.ParseInt: parsing " 1": invalid syntax)"},
      {"1 ", R"(strconv.ParseInt: parsing "1 ": invalid syntax)"},
      {"a\tb", R"(strconv.ParseInt: parsing "a\tb": invalid syntax)"},
      {"\xff", R"(strconv.ParseInt: parsing "\xff": invalid syntax)"},
      {"0x80000000", R"(strconv.ParseInt: parsing "0x80000000": value out of range)"},
      {"2147483648", R"(strconv.ParseInt: parsing "2147483648": value out of range)"},
      {"020000000000", R"(strconv.ParseInt: parsing "020000000000": value out of range)"},
      {"4294967295", R"(strconv.ParseInt: parsing "4294967295": value out of range)"},
      {"4294967296", R"(strconv.ParseInt: parsing "4294967296": value out of range)"},
      // A bad digit after the unsigned 32-bit range is exceeded is not seen;
      // one before it is.
      {"4294967296x", R"(strconv.ParseInt: parsing "4294967296x": value out of range)"},
      {"4294967295x", R"(strconv.ParseInt: parsing "4294967295x": invalid syntax)"},
      {"99999999999999999999999999999", R"(strconv.ParseInt: parsing "99999999999999999999999999999": value out of range)"},
      {"0xFFFFFFFFFFFFFFFFFFFFF", R"(strconv.ParseInt: parsing "0xFFFFFFFFFFFFFFFFFFFFF": value out of range)"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Outcome(c.text), c.want) << "text: " << c.text;
  }
}

// Go would take a sign; the number language has none, so a sign is refused
// rather than yielding a negative identifier or length.
TEST(TryParseInt32, RefusesSigns) {
  EXPECT_EQ(Outcome("-1"), R"(strconv.ParseInt: parsing "-1": invalid syntax)");
  EXPECT_EQ(Outcome("+1"), R"(strconv.ParseInt: parsing "+1": invalid syntax)");
}

TEST(TryParseInt32, EndlessDigitStringIsOutOfRange) {
  // The tenth nine already takes the number past 4294967295, yet the message must still quote all
  // 100000 digits.
  std::string digits(100000, '9');
  EXPECT_EQ(Outcome(digits), "strconv.ParseInt: parsing \"" + digits + "\": value out of range");
}

}  // namespace
}  // namespace tavrel::util
