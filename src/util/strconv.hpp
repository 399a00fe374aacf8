#pragma once
// Number conversion worded like Go's strconv.ParseInt(text, 0, 32).
#include <cstdint>
#include <string>
#include <string_view>

namespace tavrel::util {

// Base from the prefix (0x or 0X hexadecimal, a leading 0 followed by more
// characters octal, else decimal); the value must lie in 0..2147483647. A
// sign is not part of the number language and counts as invalid syntax.
// The value, or why there is none.
enum class NumError { kNone, kSyntax, kRange };
struct Parsed {
  int64_t value = 0;
  NumError error = NumError::kNone;
};
Parsed TryParseInt32(std::string_view text);
// Why `text` failed, worded like Go: `strconv.ParseInt: parsing "TEXT":
// invalid syntax` or `... value out of range`, TEXT quoted like Go's %q.
std::string ParseError(std::string_view text, NumError error);

}  // namespace tavrel::util
