#pragma once
// What may name a message, signal or node in a DBC file.
#include <string_view>

namespace tavrel::codegen::dbc {

// Why `name` cannot stand as a DBC name, or empty when it can: it must be a
// C identifier and no keyword of the format.
std::string_view NameFault(std::string_view name);

}  // namespace tavrel::codegen::dbc
