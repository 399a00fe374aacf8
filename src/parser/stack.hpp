#pragma once
// The parser's stack: a state and a value per entry.
#include <cstddef>
#include <span>
#include <utility>
#include <vector>

#include "parser/attrib.hpp"

namespace tavrel::parser {

class Stack {
 public:
  // Left-recursive lists keep every parse within 13 entries, so this room
  // is never outgrown in practice.
  static constexpr std::size_t kReserve = 100;

  Stack() {
    state_.reserve(kReserve);
    attrib_.reserve(kReserve);
  }

  void reset() {
    state_.clear();
    attrib_.clear();
    size_ = 0;
    highWater_ = 0;
  }

  void push(int state, Value value) {
    if (size_ == state_.size()) {
      state_.push_back(state);
      attrib_.push_back(value);
    } else {
      state_[size_] = state;
      attrib_[size_] = value;
    }
    if (++size_ > highWater_) highWater_ = size_;
  }

  int top() const { return state_[size_ - 1]; }

  // Removes the top n entries and returns their values bottom-most first:
  // a view of the stack's own storage, valid until the next push.
  std::span<const Value> popN(std::size_t n) {
    size_ -= n;
    return std::span<const Value>(attrib_).subspan(size_, n);
  }

  // The most entries held at once since the last reset.
  std::size_t highWater() const { return highWater_; }

 private:
  // Slots at and above size_ are dead.
  std::vector<int> state_;
  std::vector<Value> attrib_;
  std::size_t size_ = 0;
  std::size_t highWater_ = 0;
};

}  // namespace tavrel::parser
