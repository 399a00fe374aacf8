#pragma once
// The table-driven LR(1) parse engine.
#include <cstdint>
#include <span>
#include <string_view>
#include <variant>
#include <vector>

#include "ast/tavrel.hpp"
#include "parser/scanner.hpp"
#include "parser/token.hpp"

namespace tavrel::parser {

// The value of one stack entry: a shifted token, or what a reduce action
// returned for a nonterminal. The bottom entry holds monostate.
using Attrib = std::variant<std::monostate, token::Token, ast::ObjectList, ast::StructRef, ast::MemberList,
                            ast::Message, ast::FieldList, ast::EnumRef, ast::EnumValueList, ast::Tavrel>;

class Parser {
 public:
  Parser();
  void Reset();
  // The value of the start symbol; throws errors::Error (a util::Failure)
  // for the first syntax error or failing reduce action.
  Attrib Parse(Scanner& scanner);

  // (The stack, the error handler and the reduce-action context are
  // declared by the engine's implementation.)
};

// Lexes and parses a whole definition text into a checked schema root.
// Throws util::Failure: the parse error, or "could not parse" when the
// result is not a schema root.
ast::Tavrel ParseDefinitions(std::string_view text);

}  // namespace tavrel::parser
