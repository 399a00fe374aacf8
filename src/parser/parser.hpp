#pragma once
// The table-driven LR(1) parse engine.
#include <cstddef>
#include <optional>
#include <string_view>

#include "ast/tavrel.hpp"
#include "parser/attrib.hpp"
#include "parser/errors.hpp"
#include "parser/lexer.hpp"
#include "parser/productionstable.hpp"
#include "parser/scanner.hpp"
#include "parser/stack.hpp"
#include "parser/token.hpp"
#include "util/failure.hpp"

namespace tavrel::parser {

class Parser {
 public:
  Parser();
  // Runs the engine with other reduce actions (same grammar); for tests.
  explicit Parser(const ProdTab& productions);

  void Reset();
  // The value of the start symbol; throws errors::Error (a util::Failure)
  // for the first syntax error or failing reduce action.
  Attrib Parse(Scanner& scanner);
  // The same parse, pulling tokens from the lexer without the virtual
  // call and without copying its context into every token.
  Attrib Parse(Lexer& lexer);

  // The deepest the stack has been during the last parse.
  std::size_t MaxStackDepth() const { return stack_.highWater(); }
  // The structs and enums defined before the point where the last parse
  // ended; after a failed parse, what a field could have named there.
  const ast::Registries& Defined() const { return values_; }

 private:
  // The record for the current lookahead and top state; cause is the
  // failing reduce action's error, none for a syntax error.
  // The engine; next() puts the next token into nextToken_.
  template <class Next>
  Attrib run(Next next);
  errors::Error newError(std::optional<util::Failure> cause, std::optional<ast::Fault> reason = std::nullopt) const;

  Stack stack_;
  token::Token nextToken_;
  // The reduce actions' context: the nonterminals' values on the stack and
  // the structs and enums defined so far.
  Values values_;
  const ProdTab* productions_;
};

inline Parser NewParser() { return Parser(); }

// Lexes and parses a whole definition text into a checked schema root,
// which keeps the text: its names are views of it. Throws util::Failure:
// the parse error (an errors::Error, which keeps the text too), or "could
// not parse" when the result is not a schema root.
ast::Tavrel ParseDefinitions(std::string text);
// The same with the caller's parser, which keeps what a failed parse had
// built until its next parse.
ast::Tavrel ParseDefinitions(std::string text, Parser& parser);

}  // namespace tavrel::parser
