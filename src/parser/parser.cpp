#include "parser/parser.hpp"

#include <span>
#include <string>

#include "parser/action.hpp"
#include "parser/lexer.hpp"
#include "parser/lrtables.hpp"
#include "util/panic.hpp"

namespace tavrel::parser {
namespace {

const std::optional<Action>& Lookup(int state, token::Type type) {
  static const std::optional<Action> kNone;
  if (type < 0 || type >= token::kNumTypes) return kNone;
  return actionTab[static_cast<std::size_t>(state)].actions[static_cast<std::size_t>(type)];
}

// The terminals that have an action in a state, by ascending type.
std::vector<std::string> ExpectedTokens(int state) {
  std::vector<std::string> names;
  const auto& row = actionTab[static_cast<std::size_t>(state)].actions;
  for (std::size_t column = 0; column < row.size(); ++column) {
    if (row[column]) names.push_back(token::TokMap().Id(static_cast<token::Type>(column)));
  }
  return names;
}

// The text form of a stack value discarded by error recovery.
std::string AttribText(const Attrib& value) {
  if (const auto* tok = std::get_if<token::Token>(&value)) return tok->String();
  if (std::holds_alternative<std::monostate>(value)) return "<nil>";
  return "<value " + std::to_string(value.index()) + ">";
}

}  // namespace

Parser::Parser() : Parser(productionTable) {}

Parser::Parser(const ProdTab& productions) : productions_(&productions) { Reset(); }

void Parser::Reset() {
  stack_.reset();
  stack_.push(0, std::monostate{});
}

Attrib Parser::Parse(Scanner& scanner) {
  Reset();
  context_.Reset();
  nextToken_ = scanner.Scan();
  for (;;) {
    std::optional<Action> action = Lookup(stack_.top(), nextToken_.Type);
    if (!action) {
      if (!Error(std::nullopt, scanner).first) throw newError(std::nullopt);
      action = Lookup(stack_.top(), nextToken_.Type);
      if (!action) util::Panic("Error recovery led to invalid action");
    }
    switch (action->kind()) {
      case Action::Kind::Shift:
        stack_.push(action->number(), nextToken_);
        nextToken_ = scanner.Scan();
        break;
      case Action::Kind::Reduce: {
        const ProdTabEntry& prod = (*productions_)[static_cast<std::size_t>(action->number())];
        std::span<Attrib> X = stack_.popN(static_cast<std::size_t>(prod.NumSymbols));
        Attrib value;
        try {
          value = prod.ReduceFunc(X, context_);
        } catch (const util::Failure& failure) {
          throw newError(failure);
        }
        const int next = gotoTab[static_cast<std::size_t>(stack_.top())][static_cast<std::size_t>(prod.NTType)];
        if (next < 0) util::Panic("no goto entry after " + action->String());
        stack_.push(next, std::move(value));
        break;
      }
      case Action::Kind::Accept:
        return std::move(stack_.popN(1)[0]);
    }
  }
}

std::pair<bool, errors::Error> Parser::Error(std::optional<util::Failure> cause, Scanner& /*scanner*/) {
  std::vector<errors::ErrorSymbol> symbols = popNonRecoveryStates();
  errors::Error record(std::move(cause), nextToken_, std::move(symbols), ExpectedTokens(stack_.top()),
                       stack_.top());
  // Recovery would go on by shifting the terminal named "error". The token
  // set has none, so the lookup lands in the INVALID column, which is empty
  // in every state: the first syntax error ends the parse.
  if (!Lookup(stack_.top(), token::TokMap().Type("error"))) return {false, std::move(record)};
  util::Panic("the parse tables have an action for the error terminal, which this engine cannot shift");
}

errors::Error Parser::newError(std::optional<util::Failure> cause) const {
  return errors::Error(std::move(cause), nextToken_, {}, ExpectedTokens(stack_.top()), stack_.top());
}

std::optional<std::size_t> Parser::firstRecoveryState() const {
  for (std::size_t i = stack_.size(); i-- > 0;) {
    if (actionTab[static_cast<std::size_t>(stack_.peek(i))].canRecover) return i;
  }
  return std::nullopt;
}

std::vector<errors::ErrorSymbol> Parser::popNonRecoveryStates() {
  std::vector<errors::ErrorSymbol> symbols;
  const std::optional<std::size_t> keep = firstRecoveryState();
  if (!keep) return symbols;
  for (const Attrib& value : stack_.popN(stack_.topIndex() - *keep)) symbols.push_back(AttribText(value));
  return symbols;
}

ast::Tavrel ParseDefinitions(std::string_view text) {
  Lexer lexer(text);
  Parser parser;
  Attrib result = parser.Parse(lexer);
  if (auto* root = std::get_if<ast::Tavrel>(&result)) return std::move(*root);
  throw util::Failure("could not parse");
}

}  // namespace tavrel::parser
