#pragma once
// The action and goto tables of the LR(1) automaton.
#include <array>
#include <optional>

#include "parser/action.hpp"
#include "parser/productionstable.hpp"
#include "parser/token.hpp"

namespace tavrel::parser {

constexpr int kNumStates = 65;
// Columns of the action table: the token types, then the nonterminals.
constexpr int kNumSymbols = token::kNumTypes + nt::kCount;

struct ActionRow {
  std::array<std::optional<Action>, kNumSymbols> actions{};
};

using ActionTable = std::array<ActionRow, kNumStates>;
// The next state after a nonterminal, or -1.
using GotoTable = std::array<std::array<int, nt::kCount>, kNumStates>;

extern const ActionTable actionTab;
extern const GotoTable gotoTab;

}  // namespace tavrel::parser
