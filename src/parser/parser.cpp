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
  return actionTab[static_cast<std::size_t>(state)][static_cast<std::size_t>(type)];
}

// The terminals that have an action in a state, by ascending type.
std::vector<std::string> ExpectedTokens(int state) {
  std::vector<std::string> names;
  const ActionRow& row = actionTab[static_cast<std::size_t>(state)];
  for (std::size_t column = 0; column < row.size(); ++column) {
    if (row[column]) names.push_back(token::TokMap().Id(static_cast<token::Type>(column)));
  }
  return names;
}

}  // namespace

Parser::Parser() : Parser(productionTable) {}

Parser::Parser(const ProdTab& productions) : productions_(&productions) { Reset(); }

void Parser::Reset() {
  stack_.reset();
  stack_.push(0, Value{});
}

Attrib Parser::Parse(Scanner& scanner) {
  Reset();
  values_.Reset();
  nextToken_ = scanner.Scan();
  for (;;) {
    // No state is recoverable and the token set has no error terminal, so
    // the first token without an action ends the parse.
    const std::optional<Action>& action = Lookup(stack_.top(), nextToken_.Type);
    if (!action) throw newError(std::nullopt);
    switch (action->kind()) {
      case Action::Kind::Shift:
        stack_.push(action->number(), Value{nextToken_.Lit, nextToken_.Pos.Offset, 0});
        nextToken_ = scanner.Scan();
        break;
      case Action::Kind::Reduce: {
        const ProdTabEntry& prod = (*productions_)[static_cast<std::size_t>(action->number())];
        std::span<const Value> X = stack_.popN(static_cast<std::size_t>(prod.NumSymbols));
        Value value;
        try {
          value = prod.ReduceFunc(X, values_);
        } catch (const ast::CheckFailure& failure) {
          throw newError(failure, failure.fault);
        } catch (const util::Failure& failure) {
          throw newError(failure);
        }
        const int next = gotoTab[static_cast<std::size_t>(stack_.top())][static_cast<std::size_t>(prod.NTType)];
        if (next < 0) util::Panic("no goto entry after " + action->String());
        stack_.push(next, value);
        break;
      }
      case Action::Kind::Accept: {
        // The start production's one symbol: the schema root, unless other
        // reduce actions kept nothing.
        const Value root = stack_.popN(1)[0];
        if (!values_.Holds<ast::Tavrel>(root)) return std::monostate{};
        return values_.Take<ast::Tavrel>(root);
      }
    }
  }
}

errors::Error Parser::newError(std::optional<util::Failure> cause, std::optional<ast::Fault> reason) const {
  return errors::Error(std::move(cause), nextToken_, {}, ExpectedTokens(stack_.top()), stack_.top(),
                       std::move(reason));
}

ast::Tavrel ParseDefinitions(std::string_view text) {
  Lexer lexer(text);
  Parser parser;
  Attrib result = parser.Parse(lexer);
  if (auto* root = std::get_if<ast::Tavrel>(&result)) return std::move(*root);
  throw util::Failure("could not parse");
}

}  // namespace tavrel::parser
