#pragma once
// The lexer's automaton: per state the action taken on reaching it and the
// next state for every character. It knows the shapes of tokens only:
// blanks, comments, numbers, names, and one state per character token. A
// name is read whole and then looked up among the words of the grammar
// (token::kWords), which is how keywords and base-type words are found.
#include <array>
#include <cstdint>

#include "parser/symbols.hpp"

namespace tavrel::parser::lexer {

constexpr int8_t kNoState = -1;

// One column per ASCII character and one more that stands for every other
// character, including a byte that is not valid UTF-8 (it decodes as
// U+FFFD).
constexpr int kOtherColumn = 128;
constexpr int kNumColumns = 129;

constexpr int ColumnOf(char32_t rune) {
  return rune < 128 ? static_cast<int>(rune) : kOtherColumn;
}

// The states with a fixed role; the states of the character tokens follow,
// in the order of token::kChars.
enum State : int8_t {
  kStart,       // nothing read yet
  kBlank,       // one whitespace character: skipped
  kComment,     // # and comment text: INVALID while the comment is open
  kCommentEnd,  // a comment and its LF: skipped
  kZero,        // 0
  kDecimal,     // digits other than a lone 0
  kHex,         // 0x and hexadecimal digits
  kHexId,       // 0x, hexadecimal digits and s
  kName,        // a letter, then letters, digits, _ - /
  kFirstChar,
};
constexpr int kNumStates = kFirstChar + static_cast<int>(token::kChars.size());

struct Action {
  enum Kind : uint8_t { None, Accept, Ignore };
  Kind kind = None;
  token::Type accept = token::INVALID;  // the token type, for Accept
};

struct TransitionTable {
  std::array<std::array<int8_t, kNumColumns>, kNumStates> next;
  std::array<Action, kNumStates> action;
};

extern const TransitionTable kTable;

}  // namespace tavrel::parser::lexer
