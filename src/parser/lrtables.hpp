#pragma once
// The action and goto tables of the LR(1) automaton. lrtables.cpp holds
// them, generated from tavrel.grammar by tools/lrgen.
#include <array>
#include <initializer_list>
#include <optional>

#include "parser/action.hpp"
#include "parser/symbols.hpp"

namespace tavrel::parser {

// A state's action for each token type, or none: a syntax error.
using ActionRow = std::array<std::optional<Action>, token::kNumTypes>;
using ActionTable = std::array<ActionRow, kNumStates>;
// The next state after a nonterminal, or -1.
using GotoTable = std::array<std::array<int, nt::kCount>, kNumStates>;

extern const ActionTable actionTab;
extern const GotoTable gotoTab;

// One state's row as lrtables.cpp spells it: a chain of its entries.
// Setting a cell twice would be a conflict; it fails the constant
// evaluation.
struct TableRow {
  ActionRow actions{};
  std::array<int, nt::kCount> gotos{};

  constexpr TableRow() { gotos.fill(-1); }

  constexpr TableRow Shift(token::Type on, int state) const { return Set(on, Action::Shift(state)); }
  constexpr TableRow Accept(token::Type on) const { return Set(on, Action::Accept()); }
  constexpr TableRow Reduce(int production, std::initializer_list<token::Type> on) const {
    TableRow r = *this;
    for (token::Type t : on) r = r.Set(t, Action::Reduce(production));
    return r;
  }
  constexpr TableRow Goto(int nonterminal, int state) const {
    TableRow r = *this;
    if (r.gotos[nonterminal] != -1) throw "goto set twice";
    r.gotos[nonterminal] = state;
    return r;
  }

 private:
  constexpr TableRow Set(token::Type on, Action a) const {
    TableRow r = *this;
    auto& cell = r.actions[static_cast<std::size_t>(on)];
    if (cell.has_value()) throw "conflict";
    cell = a;
    return r;
  }
};

constexpr ActionTable ActionTableOf(const std::array<TableRow, kNumStates>& rows) {
  ActionTable t{};
  for (std::size_t s = 0; s < rows.size(); ++s) t[s] = rows[s].actions;
  return t;
}

constexpr GotoTable GotoTableOf(const std::array<TableRow, kNumStates>& rows) {
  GotoTable t{};
  for (std::size_t s = 0; s < rows.size(); ++s) t[s] = rows[s].gotos;
  return t;
}

}  // namespace tavrel::parser
