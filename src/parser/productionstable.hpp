#pragma once
// The grammar's productions with their reduce actions. productionstable.cpp
// holds them, generated from tavrel.grammar by tools/lrgen.
#include <array>
#include <span>
#include <string_view>
#include <utility>

#include "ast/tavrel.hpp"
#include "ast/word.hpp"
#include "parser/attrib.hpp"
#include "parser/symbols.hpp"
#include "util/panic.hpp"

namespace tavrel::parser {

// A reduce action gets the values of the right-hand symbols (a view of the
// stack storage; it may move out of them) and the parse's registries. It
// returns the phrase's value or throws util::Failure with a check's text.
using ReduceFn = Attrib (*)(std::span<Attrib> X, ast::Registries& context);

struct ProdTabEntry {
  std::string_view String;  // "Lhs : rhs symbols\t<< action text >>"
  std::string_view Id;      // the left-hand side's name
  int NTType;               // the left-hand side's nonterminal number
  int Index;                // the production's number
  int NumSymbols;           // right-hand symbols popped on a reduction
  ReduceFn ReduceFunc;
};

using ProdTab = std::array<ProdTabEntry, kNumProductions>;

extern const ProdTab productionTable;

// What the reduce actions read their values with. The grammar only ever
// hands an action the kinds of values its symbols carry; anything else is
// a fault in the tables.
template <class T>
T Take(Attrib& value) {
  T* held = std::get_if<T>(&value);
  if (held == nullptr) util::Panic("reduce action got a stack value of the wrong kind");
  return std::move(*held);
}

// A token's text with its place in the input, for the schema operations.
inline ast::Word Tok(const Attrib& value) {
  const token::Token* tok = std::get_if<token::Token>(&value);
  if (tok == nullptr) util::Panic("reduce action expected a token");
  return ast::Word(tok->Lit, {tok->Pos.Offset, static_cast<int64_t>(tok->Lit.size())});
}

}  // namespace tavrel::parser
