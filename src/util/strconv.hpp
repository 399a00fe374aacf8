#pragma once
// Number conversion worded like Go's strconv.ParseInt(text, 0, 32).
#include <cstdint>
#include <string>
#include <string_view>

namespace tavrel::util {

// Base from the prefix (0x or 0X hexadecimal, a leading 0 followed by more
// characters octal, else decimal); the value must lie in 0..2147483647.
// Throws Failure with `strconv.ParseInt: parsing "TEXT": invalid syntax` or
// `... value out of range`, TEXT quoted like Go's %q. A sign is not part of
// the number language and counts as invalid syntax.
int64_t ParseInt32(std::string_view text);

// The same conversion without throwing: the value, or why there is none.
enum class NumError { kNone, kSyntax, kRange };
struct Parsed {
  int64_t value = 0;
  NumError error = NumError::kNone;
};
Parsed TryParseInt32(std::string_view text);
// The text ParseInt32 throws for a failed conversion of `text`.
std::string ParseError(std::string_view text, NumError error);

}  // namespace tavrel::util
