#pragma once
// Internal-consistency stops: states that no input can reach. They print a
// fixed text and end the process at once (like a Go panic: status 2).
#include <string_view>

namespace tavrel::util {

[[noreturn]] void Panic(std::string_view text);

}  // namespace tavrel::util
