#pragma once
// The lexer: a table-driven automaton with longest match. It runs over
// bytes (every byte of a longer UTF-8 sequence takes the automaton's
// column for characters beyond ASCII) and counts lines and columns in
// characters once per token. It never fails; unmatched input becomes
// INVALID tokens.
#include <cstdint>
#include <memory>
#include <string_view>

#include "parser/scanner.hpp"
#include "parser/token.hpp"

namespace tavrel::parser {

class Lexer : public Scanner {
 public:
  // src must outlive the lexer and every token it returns.
  explicit Lexer(std::string_view src);

  token::Token Scan() override;
  // Back to the start of the input, line 1, column 1.
  void Reset();

  std::shared_ptr<const token::Context> Context;

 private:
  // Moves line and column over one ASCII character, or over text.
  void step(unsigned char byte);
  void move(std::string_view text);
  // Steps pos over blanks.
  void skipBlanks(const char* text, int64_t size, int64_t& pos);

  std::string_view src_;
  int64_t pos_ = 0;
  int64_t line_ = 1;
  int64_t column_ = 1;
};

inline std::unique_ptr<Lexer> NewLexer(std::string_view src) {
  return std::make_unique<Lexer>(src);
}

}  // namespace tavrel::parser
