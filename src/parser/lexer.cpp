#include "parser/lexer.hpp"

#include <algorithm>
#include <array>
#include <cstdint>

#include "parser/transitiontable.hpp"
#include "util/utf8.hpp"

namespace tavrel::parser {
namespace {

constexpr bool WordsSorted() {
  return std::is_sorted(token::kWords.begin(), token::kWords.end(),
                        [](const token::Word& a, const token::Word& b) { return a.text < b.text; });
}
static_assert(WordsSorted(), "the word table must be sorted by text");
static_assert(token::kWords.size() < 256, "word indexes are bytes");

// Most names are no word, and the words are few: per first letter, the
// range of kWords that starts with it (sorted words starting alike are
// neighbours), so a name is compared with at most a handful of them.
struct Range {
  uint8_t begin = 0;
  uint8_t end = 0;
};
constexpr std::array<Range, 128> kWordsByFirst = [] {
  std::array<Range, 128> byFirst{};
  for (std::size_t i = token::kWords.size(); i-- > 0;) {
    Range& r = byFirst[static_cast<unsigned char>(token::kWords[i].text[0])];
    if (r.end == 0) r.end = static_cast<uint8_t>(i + 1);
    r.begin = static_cast<uint8_t>(i);
  }
  return byFirst;
}();

// The token of a whole name (it starts with an ASCII letter): a word's
// token, or aname.
token::Type NameType(std::string_view name) {
  const Range r = kWordsByFirst[static_cast<unsigned char>(name[0])];
  for (std::size_t i = r.begin; i < r.end; ++i) {
    if (token::kWords[i].text == name) return token::kWords[i].type;
  }
  return token::aname;
}

}  // namespace

Lexer::Lexer(std::string_view src) : src_(src) {}

void Lexer::Reset() {
  pos_ = 0;
  line_ = 1;
  column_ = 1;
}

void Lexer::advance(char32_t rune) {
  switch (rune) {
    case '\n':
      ++line_;
      column_ = 1;
      break;
    case '\r':  // CR LF is one line end
      column_ = 1;
      break;
    case '\t':  // a fixed step, not the next tab stop
      column_ += 4;
      break;
    default:  // columns count characters, not bytes
      ++column_;
  }
}

token::Token Lexer::Scan() {
  const lexer::TransitionTable& table = lexer::kTable;
  const auto size = static_cast<int64_t>(src_.size());

  token::Token tok;
  tok.Type = token::INVALID;
  tok.Pos.Context = Context;
  if (pos_ >= size) {
    tok.Type = token::TokenEOF;
    tok.Pos.Offset = pos_;
    tok.Pos.Line = line_;
    tok.Pos.Column = column_;
    return tok;
  }

  int64_t start = pos_;
  int64_t startLine = line_;
  int64_t startColumn = column_;
  int64_t end = 0;
  int state = lexer::kStart;
  for (;;) {
    int next = lexer::kNoState;
    char32_t rune = 0;
    if (pos_ < size) {
      const auto byte = static_cast<unsigned char>(src_[pos_]);
      if (byte < 0x80) {
        rune = byte;
        pos_ += 1;
      } else {
        const util::Decoded d = util::DecodeRune(src_.substr(pos_));
        rune = d.rune;
        pos_ += static_cast<int64_t>(d.length);
      }
      next = table.next[state][lexer::ColumnOf(rune)];
    }

    if (next == lexer::kNoState) {
      // The character that stopped the automaton is given back below,
      // unless nothing was accepted: then it is the invalid token, and
      // the column moves past it so that later positions stay true.
      if (tok.Type == token::INVALID) {
        if (state == lexer::kStart) advance(rune);  // the start always reads one
        end = pos_;
      }
      break;
    }

    state = next;
    advance(rune);

    const lexer::Action& action = table.action[state];
    if (action.kind == lexer::Action::Accept) {
      tok.Type = action.accept;
      end = pos_;
    } else if (action.kind == lexer::Action::Ignore) {
      // Skipped text: the token starts after it.
      start = pos_;
      startLine = line_;
      startColumn = column_;
      state = lexer::kStart;
      if (start == size) tok.Type = token::TokenEOF;
    }
  }

  if (end > start) {
    pos_ = end;
    tok.Lit = src_.substr(static_cast<std::size_t>(start),
                          static_cast<std::size_t>(end - start));
    if (tok.Type == token::aname) tok.Type = NameType(tok.Lit);
  }
  tok.Pos.Offset = start;
  tok.Pos.Line = startLine;
  tok.Pos.Column = startColumn;
  return tok;
}

}  // namespace tavrel::parser
