#pragma once
// The grammar's productions with their reduce actions. productionstable.cpp
// holds them, generated from tavrel.grammar by tools/lrgen.
#include <array>
#include <span>
#include <string_view>

#include "ast/tavrel.hpp"
#include "ast/word.hpp"
#include "parser/attrib.hpp"
#include "parser/symbols.hpp"

namespace tavrel::parser {

// A reduce action gets the values of the right-hand symbols (a view of the
// stack storage) and the parse's values and registries. It returns the
// phrase's value or throws util::Failure with a check's text.
using ReduceFn = Value (*)(std::span<const Value> X, Values& context);

struct ProdTabEntry {
  std::string_view String;  // "Lhs : rhs symbols"
  std::string_view Id;      // the left-hand side's name
  int NTType;               // the left-hand side's nonterminal number
  int Index;                // the production's number
  int NumSymbols;           // right-hand symbols popped on a reduction
  ReduceFn ReduceFunc;
};

using ProdTab = std::array<ProdTabEntry, kNumProductions>;

extern const ProdTab productionTable;

// A token's text with its place in the input, for the schema operations.
inline ast::Word Tok(const Value& value) {
  return ast::Word(value.lit, {value.offset, static_cast<int64_t>(value.lit.size())});
}

}  // namespace tavrel::parser
