#pragma once
// Base-type word to the Go type text of a field of that kind.
#include <string_view>

namespace tavrel::codegen::go {

// Every word a definition can name has an entry; any other word is an
// internal fault.
std::string_view GoType(std::string_view word);

}  // namespace tavrel::codegen::go
