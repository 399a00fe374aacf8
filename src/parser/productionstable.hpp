#pragma once
// The grammar's productions with their reduce actions.
#include <array>
#include <span>
#include <string_view>

#include "ast/tavrel.hpp"
#include "parser/attrib.hpp"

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

constexpr int kNumProductions = 29;
using ProdTab = std::array<ProdTabEntry, kNumProductions>;

// Nonterminal numbers, in order of their first use as a left-hand side;
// they index the goto table.
namespace nt {
constexpr int SPrime = 0;
constexpr int Tavrel = 1;
constexpr int AstObjectList = 2;
constexpr int Struct = 3;
constexpr int StructElementList = 4;
constexpr int Message = 5;
constexpr int MessageElementList = 6;
constexpr int Enum = 7;
constexpr int EnumElementList = 8;
constexpr int kCount = 9;
}  // namespace nt

extern const ProdTab productionTable;

}  // namespace tavrel::parser
