#pragma once
// Go-style double-quoted strings (%q): printable characters as they are,
// the usual backslash escapes, \xNN for a byte that is not valid UTF-8.
#include <string>
#include <string_view>

namespace tavrel::util {

std::string Quote(std::string_view text);

}  // namespace tavrel::util
