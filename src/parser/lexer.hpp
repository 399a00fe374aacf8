#pragma once
// The lexer: a table-driven automaton with longest match. It runs over
// bytes (every byte of a longer UTF-8 sequence takes the automaton's
// column for characters beyond ASCII) and counts lines and columns in
// characters, without a step per byte of a token. It never fails; unmatched input becomes
// INVALID tokens.
#include <cstdint>
#include <memory>
#include <string_view>

#include "parser/scanner.hpp"
#include "parser/token.hpp"

namespace tavrel::parser {

class Lexer final : public Scanner {
 public:
  // src must outlive the lexer and every token it returns.
  explicit Lexer(std::string_view src);

  token::Token Scan() override;
  // Scan without the context: fills every member of tok but Pos.Context,
  // which the caller sets once (the parse engine, for its lookahead).
  void Next(token::Token& tok);
  // Back to the start of the input, line 1, column 1.
  void Reset();

  std::shared_ptr<const token::Context> Context;

 private:
  // Moves line and column over a line feed, carriage return or tab at pos,
  // or over the text from start to end.
  void special(unsigned char byte, int64_t pos);
  void move(int64_t start, int64_t end);
  // Steps pos over blanks.
  void skipBlanks(const char* text, int64_t size, int64_t& pos);

  std::string_view src_;
  int64_t pos_ = 0;
  int64_t line_ = 1;
  // The column of the byte at offset p is p - columnBase_: every byte of a
  // token and every space moves the column by one, so only line ends,
  // tabs and skipped or invalid text change the base.
  int64_t columnBase_ = -1;
  // Where the blanks at the end of the input start; before it, a run of
  // blanks always ends at a byte that is no blank.
  int64_t tail_ = 0;
  // Whether the last byte stops every token the scan takes without the
  // automaton, so that such a token never runs past the end.
  bool directEnds_ = false;
};

inline std::unique_ptr<Lexer> NewLexer(std::string_view src) {
  return std::make_unique<Lexer>(src);
}

}  // namespace tavrel::parser
