#pragma once
// The canonical LR(1) construction and the tables it gives.
#include <compare>
#include <map>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

namespace tavrel::lrgen {

// Everything the generator refuses, with a text for the person who edits
// the grammar and the line of the grammar file it is about (0: none).
class Error : public std::runtime_error {
 public:
  explicit Error(const std::string& text, int line = 0) : std::runtime_error(text), line(line) {}
  int line;
};

// A context-free grammar over numbered symbols: terminals first (their
// numbers are the token types), nonterminals after them. Rule 0 is the
// start rule S' : start; no rule is empty.
struct Cfg {
  struct Rule {
    int lhs;
    std::vector<int> rhs;
  };
  int numTerminals = 0;
  int endOfInput = 1;
  std::vector<Rule> rules;
  // Every symbol in the order of its first appearance in the rules,
  // left-hand sides included; states are explored in this order.
  std::vector<int> symbolOrder;

  bool IsTerminal(int symbol) const { return symbol < numTerminals; }
};

struct Item {
  int rule;
  int dot;
  int lookahead;
  auto operator<=>(const Item&) const = default;
};
using ItemSet = std::set<Item>;

// The canonical collection of LR(1) item sets, numbered breadth-first from
// the start state with the symbols of each state taken in symbolOrder.
struct Automaton {
  std::vector<ItemSet> states;
  std::vector<std::map<int, int>> transitions;  // symbol -> state
  // How breadth-first search first reached each state: the state it came
  // from and the symbol read, -1 for the start state. Following these
  // back gives a shortest symbol path to the state.
  std::vector<int> parent;
  std::vector<int> via;
};

Automaton BuildCanonicalLR1(const Cfg& cfg);

struct Cell {
  enum class Kind { Shift, Reduce, Accept };
  Kind kind;
  int number;  // the state of a shift, the rule of a reduce, 0 for accept
  bool operator==(const Cell&) const = default;
};

struct Tables {
  std::vector<std::map<int, Cell>> actions;  // per state: terminal -> cell
  std::vector<std::map<int, int>> gotos;     // per state: nonterminal -> state
};

// Shifts from the terminal transitions, reductions under the lookaheads of
// complete items, accept for the start rule; no default reductions. Throws
// Error listing every conflict.
Tables MakeTables(const Cfg& cfg, const Automaton& automaton,
                  const std::vector<std::string>& symbolNames);

}  // namespace tavrel::lrgen
