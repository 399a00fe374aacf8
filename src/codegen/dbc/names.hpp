#pragma once
// What may name a message, signal or node in a DBC file: a C identifier
// that is no keyword of the format.
#include <string>
#include <string_view>

namespace tavrel::codegen::dbc {

// Why `name` cannot stand as a DBC name ("it holds '-'; ..."), or empty
// when it can.
std::string NameFault(std::string_view name);

// Why a piece of a signal name (a struct member's name after the field's)
// cannot stand in one: the characters only, since it never comes first.
std::string CharacterFault(std::string_view piece);

}  // namespace tavrel::codegen::dbc
