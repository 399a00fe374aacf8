#pragma once
// Number conversion worded like Go's strconv.ParseInt(text, 0, 32).
#include <cstdint>
#include <string_view>

namespace tavrel::util {

// Base from the prefix (0x hexadecimal, a leading 0 octal, else decimal);
// the value must fit a signed 32-bit integer. Throws Failure with
// `strconv.ParseInt: parsing "TEXT": invalid syntax` or `... value out of range`.
int64_t ParseInt32(std::string_view text);

}  // namespace tavrel::util
