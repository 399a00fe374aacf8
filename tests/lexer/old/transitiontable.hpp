#pragma once
// The lexer's automaton: per state the action taken on reaching it and the
// next state for every character. The readable form (one row per state,
// transitions over character classes) lives in transitiontable.cpp; it is
// compiled once into the dense table below, which the lexer reads.
#include <array>
#include <cstdint>
#include <string_view>

#include "parser/token.hpp"

namespace tavrel::parser::old::lexer {

constexpr int kNumStates = 46;
constexpr int8_t kNoState = -1;

// The dense table has one column per ASCII character and one more that
// stands for every other character, including a byte that is not valid
// UTF-8 (it decodes as U+FFFD).
constexpr int kOtherColumn = 128;
constexpr int kNumColumns = 129;

constexpr int ColumnOf(char32_t rune) {
  return rune < 128 ? static_cast<int>(rune) : kOtherColumn;
}

struct Action {
  enum Kind : uint8_t { None, Accept, Ignore };
  Kind kind = None;
  token::Type accept = token::INVALID;  // the token type, for Accept
  std::string_view ignored;             // "!whitespace" or "!comment"
};

struct TransitionTable {
  std::array<std::array<int8_t, kNumColumns>, kNumStates> next;
  std::array<Action, kNumStates> action;
};

// The process-wide table, built at first use and read only afterwards.
const TransitionTable& Table();

}  // namespace tavrel::parser::old::lexer
