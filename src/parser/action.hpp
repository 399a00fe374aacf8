#pragma once
// The three actions of the LR automaton.
#include <cstdint>
#include <string>

namespace tavrel::parser {

class Action {
 public:
  enum class Kind : std::uint8_t { Shift, Reduce, Accept };

  static constexpr Action Shift(int state) { return Action(Kind::Shift, state); }
  static constexpr Action Reduce(int production) { return Action(Kind::Reduce, production); }
  static constexpr Action Accept() { return Action(Kind::Accept, 0); }

  constexpr Kind kind() const { return kind_; }
  // The target state of a shift, the production of a reduce, 0 for accept.
  constexpr int number() const { return number_; }

  constexpr bool operator==(const Action&) const = default;

  // "shift:%d", "reduce:%d(%s)" with the production's display text, or
  // "accept(0)".
  std::string String() const;

 private:
  constexpr Action(Kind kind, int number) : kind_(kind), number_(number) {}

  Kind kind_;
  int number_;
};

}  // namespace tavrel::parser
