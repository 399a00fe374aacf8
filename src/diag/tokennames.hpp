#pragma once
// Tokens named the way a person writes or reads them ('struct', a name,
// end of input) instead of tavrelgen's internal names (kwdStruct, aname,
// ␚).
#include <span>
#include <string>

#include "parser/token.hpp"

namespace tavrel::diag {

// 'struct', '{', a name, a base type, a hexadecimal number, a message
// identifier, a decimal number, end of input, ...: the display names of the
// grammar's token lines.
std::string TokenName(parser::token::Type type);

// The types a parser state accepts, as one phrase: "'struct', 'message' or
// 'enum'", end of input last. Pairs that mean one thing to a reader are
// named once: both identifier forms, both number forms.
std::string ExpectedPhrase(std::span<const parser::token::Type> types);

// The token that was found: its text in quotes, "end of input", or what an
// invalid character is ("a byte order mark (U+FEFF)", "the byte 0xFF,
// which is not UTF-8").
std::string FoundPhrase(const parser::token::Token& tok);

}  // namespace tavrel::diag
