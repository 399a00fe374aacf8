#pragma once
// The value of one parser stack entry.
#include <variant>

#include "ast/enum.hpp"
#include "ast/messages.hpp"
#include "ast/structs.hpp"
#include "ast/tavrel.hpp"
#include "parser/token.hpp"

namespace tavrel::parser {

// A shifted token, or what a reduce action returned for a nonterminal. The
// bottom entry holds monostate.
using Attrib = std::variant<std::monostate, token::Token, ast::ObjectList, ast::StructRef, ast::MemberList,
                            ast::Message, ast::FieldList, ast::EnumRef, ast::EnumValueList, ast::Tavrel>;

}  // namespace tavrel::parser
