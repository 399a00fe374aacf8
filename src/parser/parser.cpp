#include "parser/parser.hpp"

#include <array>
#include <cstdint>
#include <limits>
#include <memory>
#include <span>
#include <string>

#include "parser/action.hpp"
#include "parser/lrtables.hpp"
#include "util/panic.hpp"

namespace tavrel::parser {
namespace {

// The action table as plain numbers for the engine's loop, one cell per
// state and token type: 0 a syntax error, s + 1 a shift to state s,
// -(p + 1) a reduction by production p, kAccept the accept action.
using Cell = int16_t;
constexpr Cell kError = 0;
constexpr Cell kAccept = std::numeric_limits<Cell>::min();
static_assert(kNumStates < std::numeric_limits<Cell>::max() && kNumProductions < std::numeric_limits<Cell>::max(),
              "states and productions fit a cell");

// (actionTab is constant-initialised, so reading it here is safe.)
const std::array<std::array<Cell, token::kNumTypes>, kNumStates> kCells = [] {
  std::array<std::array<Cell, token::kNumTypes>, kNumStates> cells{};
  for (std::size_t s = 0; s < cells.size(); ++s) {
    for (std::size_t t = 0; t < cells[s].size(); ++t) {
      const std::optional<Action>& action = actionTab[s][t];
      if (!action) continue;
      switch (action->kind()) {
        case Action::Kind::Shift:
          cells[s][t] = static_cast<Cell>(action->number() + 1);
          break;
        case Action::Kind::Reduce:
          cells[s][t] = static_cast<Cell>(-(action->number() + 1));
          break;
        case Action::Kind::Accept:
          cells[s][t] = kAccept;
          break;
      }
    }
  }
  return cells;
}();

Cell CellOf(int state, token::Type type) {
  // A scanner other than the lexer may hand any number as a type.
  if (static_cast<uint64_t>(type) >= static_cast<uint64_t>(token::kNumTypes)) return kError;
  return kCells[static_cast<std::size_t>(state)][static_cast<std::size_t>(type)];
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
  return run([&] { nextToken_ = scanner.Scan(); });
}

Attrib Parser::Parse(Lexer& lexer) {
  // The lexer fills the lookahead in place and leaves its context alone:
  // it is set once here, for the error a parse may end with.
  nextToken_.Pos.Context = lexer.Context;
  return run([&] { lexer.Next(nextToken_); });
}

template <class Next>
Attrib Parser::run(Next next) {
  Reset();
  values_.Reset();
  next();
  int state = stack_.top();  // kept here, not read back after every push
  for (;;) {
    // No state is recoverable and the token set has no error terminal, so
    // the first token without an action ends the parse.
    const Cell cell = CellOf(state, nextToken_.Type);
    if (cell > 0) {
      state = cell - 1;
      stack_.push(state, Value{nextToken_.Lit, nextToken_.Pos.Offset, 0});
      next();
      continue;
    }
    if (cell == kError) throw newError(std::nullopt);
    if (cell == kAccept) {
      // The start production's one symbol: the schema root, unless other
      // reduce actions kept nothing.
      const Value root = stack_.popN(1)[0];
      if (!values_.Holds<ast::Tavrel>(root)) return std::monostate{};
      return values_.Take<ast::Tavrel>(root);
    }
    const int production = -cell - 1;
    const ProdTabEntry& prod = (*productions_)[static_cast<std::size_t>(production)];
    std::span<const Value> X = stack_.popN(static_cast<std::size_t>(prod.NumSymbols));
    Value value;
    try {
      value = prod.ReduceFunc(X, values_);
    } catch (const ast::CheckFailure& failure) {
      throw newError(failure, failure.fault);
    } catch (const util::Failure& failure) {
      throw newError(failure);
    }
    state = gotoTab[static_cast<std::size_t>(stack_.top())][static_cast<std::size_t>(prod.NTType)];
    if (state < 0) util::Panic("no goto entry after " + Action::Reduce(production).String());
    stack_.push(state, value);
  }
}

errors::Error Parser::newError(std::optional<util::Failure> cause, std::optional<ast::Fault> reason) const {
  return errors::Error(std::move(cause), nextToken_, {}, ExpectedTokens(stack_.top()), stack_.top(),
                       std::move(reason));
}

ast::Tavrel ParseDefinitions(std::string text) {
  Parser parser;
  return ParseDefinitions(std::move(text), parser);
}

ast::Tavrel ParseDefinitions(std::string text, Parser& parser) {
  auto owned = std::make_shared<const std::string>(std::move(text));
  Lexer lexer(*owned);
  Attrib result;
  try {
    result = parser.Parse(lexer);
  } catch (errors::Error& error) {
    error.Text = owned;
    throw;
  }
  auto* root = std::get_if<ast::Tavrel>(&result);
  if (!root) throw util::Failure("could not parse");
  root->Text = std::move(owned);
  return std::move(*root);
}

}  // namespace tavrel::parser
