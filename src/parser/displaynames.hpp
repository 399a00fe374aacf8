#pragma once
// What a person reads for each token type ('struct', a name, end of input),
// as the grammar's token lines give it. displaynames.cpp is generated from
// tavrel.grammar by tools/lrgen, beside symbols.hpp.
#include <array>
#include <string_view>

#include "parser/symbols.hpp"

namespace tavrel::parser::token {

extern const std::array<std::string_view, kNumTypes> kDisplayNames;

}  // namespace tavrel::parser::token
