/*
 * Builds the canonical LR(1) states of a grammar and turns them into parse tables.
 * BuildCanonicalLR1 starts from rule 0 and follows every symbol out of each state until no new
 * item set appears; MakeTables then reads shifts and gotos from the transitions and reductions
 * from the finished items. Both require that no right-hand side is empty and that rule 0 is the
 * start rule.
 */
#include "lrgen/lr1.hpp"

#include <algorithm>
#include <deque>

namespace tavrel::lrgen {

Automaton BuildCanonicalLR1(const Cfg& g) {
  // No rule is empty, so FIRST of a sequence is FIRST of its head.
  std::map<int, std::set<int>> first;
  // Rules can refer to each other in cycles, so the passes repeat until one adds nothing.
  for (bool changed = true; changed;) {
    changed = false;
    for (const auto& r : g.rules) {
      const int head = r.rhs.front();
      const std::set<int> add = g.IsTerminal(head) ? std::set<int>{head} : first[head];
      for (int t : add) changed |= first[r.lhs].insert(t).second;
    }
  }
  auto closure = [&](ItemSet items) {
    std::deque<Item> work(items.begin(), items.end());
    while (!work.empty()) {
      const Item it = work.front();
      work.pop_front();
      const auto& rhs = g.rules[it.rule].rhs;
      if (it.dot >= static_cast<int>(rhs.size()) || g.IsTerminal(rhs[it.dot])) continue;
      // The lookaheads are what can follow the nonterminal after the dot. With the dot before B,
      // "A : B c" gives c, while "A : B" passes on the item's own lookahead.
      std::set<int> follow;
      if (it.dot + 1 < static_cast<int>(rhs.size())) {
        const int next = rhs[it.dot + 1];
        follow = g.IsTerminal(next) ? std::set<int>{next} : first[next];
      } else {
        follow = {it.lookahead};
      }
      for (int r = 0; r < static_cast<int>(g.rules.size()); ++r) {
        if (g.rules[r].lhs != rhs[it.dot]) continue;
        for (int la : follow) {
          if (items.insert({r, 0, la}).second) work.push_back({r, 0, la});
        }
      }
    }
    return items;
  };

  Automaton a;
  a.states.push_back(closure({{0, 0, g.endOfInput}}));
  a.transitions.emplace_back();
  a.parent.push_back(-1);
  a.via.push_back(-1);
  // States are appended while the loop runs, so it goes by index and checks the size anew each
  // time.
  for (std::size_t s = 0; s < a.states.size(); ++s) {
    for (int symbol : g.symbolOrder) {
      ItemSet kernel;
      for (const Item& it : a.states[s]) {
        const auto& rhs = g.rules[it.rule].rhs;
        if (it.dot < static_cast<int>(rhs.size()) && rhs[it.dot] == symbol) {
          kernel.insert({it.rule, it.dot + 1, it.lookahead});
        }
      }
      if (kernel.empty()) continue;
      const ItemSet next = closure(kernel);
      // Whole item sets are compared, lookaheads included, so states that differ only in lookahead
      // stay separate.
      const auto found = std::find(a.states.begin(), a.states.end(), next);
      const int target = static_cast<int>(found - a.states.begin());
      if (found == a.states.end()) {
        a.states.push_back(next);
        a.transitions.emplace_back();
        // Set only when a state is created. As states are visited in creation order, following
        // parent and via back to state 0 gives a shortest symbol sequence that leads here.
        a.parent.push_back(static_cast<int>(s));
        a.via.push_back(symbol);
      }
      a.transitions[s][symbol] = target;
    }
  }
  return a;
}

namespace {

std::string CellText(const Cell& c) {
  switch (c.kind) {
    case Cell::Kind::Shift:
      return "shift " + std::to_string(c.number);
    case Cell::Kind::Reduce:
      return "reduce " + std::to_string(c.number);
    case Cell::Kind::Accept:
      break;
  }
  return "accept";
}

}  // namespace

Tables MakeTables(const Cfg& g, const Automaton& a, const std::vector<std::string>& names) {
  Tables t;
  std::string conflicts;
  for (std::size_t s = 0; s < a.states.size(); ++s) {
    std::map<int, Cell>& row = t.actions.emplace_back();
    std::map<int, int>& gotos = t.gotos.emplace_back();
    auto put = [&](int terminal, Cell cell) {
      const auto [it, fresh] = row.emplace(terminal, cell);
      // The first cell stays and the clash is noted, so one Error lists every conflict. Shifts are
      // entered before reductions and are therefore named first.
      if (!fresh && !(it->second == cell)) {
        conflicts += "state " + std::to_string(s) + " on " + names.at(terminal) + ": " + CellText(it->second) +
                     " or " + CellText(cell) + "\n";
      }
    };
    for (const auto& [symbol, target] : a.transitions[s]) {
      if (g.IsTerminal(symbol)) {
        put(symbol, {Cell::Kind::Shift, target});
      } else {
        gotos[symbol - g.numTerminals] = target;
      }
    }
    for (const Item& it : a.states[s]) {
      if (it.dot != static_cast<int>(g.rules[it.rule].rhs.size())) continue;
      // Only an item with the dot at its end reduces, and only on its own lookahead. Rule 0
      // carries the end of input, so finishing it accepts.
      put(it.lookahead, it.rule == 0 ? Cell{Cell::Kind::Accept, 0} : Cell{Cell::Kind::Reduce, it.rule});
    }
  }
  if (!conflicts.empty()) throw Error("the grammar is not LR(1):\n" + conflicts);
  return t;
}

}  // namespace tavrel::lrgen
