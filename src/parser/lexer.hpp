#pragma once
// The lexer: a table-driven automaton with longest match. It runs over
// bytes (every byte of a longer UTF-8 sequence takes the automaton's
// column for characters beyond ASCII) and counts lines and columns in
// characters, without a step per byte of a token. It never fails; unmatched input becomes
// INVALID tokens.
#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>

#include "parser/scanner.hpp"
#include "parser/token.hpp"
#include "parser/transitiontable.hpp"

namespace tavrel::parser {

namespace lexer {

// What the scan of the common tokens reads, built in lexer.cpp from the
// automaton (see there for why each table gives the automaton's tokens).
struct ScanTables {
  // Per byte: not a blank, a blank that moves the column by one, or a line
  // feed, carriage return or tab.
  enum Blank : uint8_t { kNotBlank, kPlain, kSpecial };
  std::array<uint8_t, 256> blank;
  // Per first byte: the state that ends a token on its own, or kNoState.
  std::array<int8_t, 256> direct;
  // Per state, the bytes on which it goes back to itself.
  std::array<std::array<bool, 256>, kNumStates> stays;
  // Per slot of a name's length, first and last byte (WordSlot): 1 + the
  // index of the one word there in token::kWords, or 0.
  std::array<uint8_t, 256> wordBySlot;
  std::size_t wordFactor;

  std::size_t WordSlot(std::string_view name) const {
    return (name.size() + static_cast<unsigned char>(name.front()) * wordFactor +
            static_cast<unsigned char>(name.back())) %
           wordBySlot.size();
  }
  // The token of a whole name (it starts with an ASCII letter): a word's
  // token, or aname.
  token::Type NameType(std::string_view name) const {
    const uint8_t slot = wordBySlot[WordSlot(name)];
    if (slot == 0) return token::aname;
    const token::Word& word = token::kWords[slot - 1];
    if (word.text.size() != name.size()) return token::aname;
    // Words are short: a byte loop beats a call to memcmp.
    for (std::size_t i = 0; i < name.size(); ++i) {
      if (name[i] != word.text[i]) return token::aname;
    }
    return word.type;
  }
};

extern const ScanTables kScan;

}  // namespace lexer

class Lexer final : public Scanner {
 public:
  // src must outlive the lexer and every token it returns.
  explicit Lexer(std::string_view src);

  token::Token Scan() override;
  // Scan without the context: fills every member of tok but Pos.Context,
  // which the caller sets once (the parse engine, for its lookahead).
  // Inline, so that the engine's loop takes names, numbers and character
  // tokens without a call.
  void Next(token::Token& tok);
  // Back to the start of the input, line 1, column 1.
  void Reset();

  std::shared_ptr<const token::Context> Context;

 private:
  // Moves line and column over a line feed, carriage return or tab at pos,
  // or over the text from start to end.
  void special(unsigned char byte, int64_t pos) {
    switch (byte) {
      case '\n':
        ++line_;
        columnBase_ = pos;  // the next byte is in column 1
        break;
      case '\r':
        columnBase_ = pos;
        break;
      default:  // a tab
        columnBase_ -= 3;
    }
  }
  void move(int64_t start, int64_t end);
  // Steps pos over blanks.
  void skipBlanks(const char* text, int64_t size, int64_t& pos);
  // Next for what the inline part leaves: blanks at the end of the input,
  // comments, numbers with a leading 0, invalid characters, the end.
  void nextByAutomaton(token::Token& tok);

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

inline void Lexer::Next(token::Token& tok) {
  const lexer::ScanTables& scan = lexer::kScan;
  const char* const text = src_.data();
  int64_t pos = pos_;
  if (pos >= tail_) return nextByAutomaton(tok);
  // A byte that is no blank comes before the end.
  for (;;) {
    const uint8_t kind = scan.blank[static_cast<unsigned char>(text[pos])];
    if (kind == lexer::ScanTables::kNotBlank) break;
    if (kind == lexer::ScanTables::kSpecial) special(static_cast<unsigned char>(text[pos]), pos);
    ++pos;
  }
  const int state = scan.direct[static_cast<unsigned char>(text[pos])];
  if (state == lexer::kNoState) {
    pos_ = pos;
    return nextByAutomaton(tok);
  }
  // Longest match is the run of bytes the state stays on.
  const int64_t start = pos;
  const std::array<bool, 256>& stays = scan.stays[static_cast<std::size_t>(state)];
  ++pos;
  if (directEnds_) {
    while (stays[static_cast<unsigned char>(text[pos])]) ++pos;
  } else {
    const auto size = static_cast<int64_t>(src_.size());
    while (pos < size && stays[static_cast<unsigned char>(text[pos])]) ++pos;
  }
  pos_ = pos;
  tok.Lit = std::string_view(text + start, static_cast<std::size_t>(pos - start));
  tok.Type = lexer::kTable.action[state].accept;
  if (tok.Type == token::aname) tok.Type = scan.NameType(tok.Lit);
  // Names, numbers and character tokens are ASCII without line feeds or
  // tabs: one column per byte, as the column base already counts.
  tok.Pos.Offset = start;
  tok.Pos.Line = line_;
  tok.Pos.Column = start - columnBase_;
}

inline std::unique_ptr<Lexer> NewLexer(std::string_view src) {
  return std::make_unique<Lexer>(src);
}

}  // namespace tavrel::parser
