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

// The automaton's column of every byte: an ASCII byte stands for itself;
// the bytes of a longer sequence, and bytes that are not UTF-8, take the
// column of the other characters. Every state treats all characters of
// that column alike, so following it byte by byte is following it
// character by character.
constexpr std::array<uint8_t, 256> kByteColumn = [] {
  std::array<uint8_t, 256> columns{};
  for (int b = 0; b < 256; ++b) columns[b] = static_cast<uint8_t>(lexer::ColumnOf(static_cast<char32_t>(b)));
  return columns;
}();

// The bytes that the automaton skips on their own from the start (blanks):
// the scan steps over runs of them without entering it. (The table is
// constant-initialised, so reading it here is safe.)
const std::array<bool, 256> kSkipped = [] {
  std::array<bool, 256> skipped{};
  for (int b = 0; b < 256; ++b) {
    const int next = lexer::kTable.next[lexer::kStart][kByteColumn[b]];
    skipped[b] = next != lexer::kNoState && lexer::kTable.action[next].kind == lexer::Action::Ignore;
  }
  return skipped;
}();

// Per state, the bytes on which it goes back to itself (a name's letters,
// a number's digits, a comment's text): the scan takes a whole run of them
// in one tight loop instead of one automaton step per byte. A skipped
// state never loops (the scan restarts after it), so its row stays empty.
using ByteSet = std::array<bool, 256>;
const std::array<ByteSet, lexer::kNumStates> kStays = [] {
  std::array<ByteSet, lexer::kNumStates> stays{};
  for (int s = 0; s < lexer::kNumStates; ++s) {
    if (lexer::kTable.action[s].kind == lexer::Action::Ignore) continue;
    for (int b = 0; b < 256; ++b) stays[s][b] = lexer::kTable.next[s][kByteColumn[b]] == s;
  }
  return stays;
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

void Lexer::step(unsigned char byte) {
  switch (byte) {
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
    default:
      ++column_;
  }
}

void Lexer::skipBlanks(const char* text, int64_t size, int64_t& pos) {
  while (pos < size && kSkipped[static_cast<unsigned char>(text[pos])]) {
    step(static_cast<unsigned char>(text[pos]));
    ++pos;
  }
}

void Lexer::move(std::string_view text) {
  // Only the characters after the last line feed move the column.
  if (const std::size_t lf = text.rfind('\n'); lf != std::string_view::npos) {
    line_ += std::count(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(lf) + 1, '\n');
    column_ = 1;
    text.remove_prefix(lf + 1);
  }
  for (std::size_t i = 0; i < text.size();) {
    const auto byte = static_cast<unsigned char>(text[i]);
    if (byte >= 0x80) {
      i += util::DecodeRune(text.substr(i)).length;  // columns count characters, not bytes
      ++column_;
    } else {
      step(byte);
      ++i;
    }
  }
}

token::Token Lexer::Scan() {
  const lexer::TransitionTable& table = lexer::kTable;
  const char* const text = src_.data();
  const auto size = static_cast<int64_t>(src_.size());

  int64_t pos = pos_;
  skipBlanks(text, size, pos);
  int64_t start = pos;
  int64_t end = -1;  // the end of the longest accepted text; none yet
  token::Type type = token::INVALID;
  int state = lexer::kStart;
  while (pos < size) {
    const int next = table.next[state][kByteColumn[static_cast<unsigned char>(text[pos])]];
    if (next == lexer::kNoState) break;
    ++pos;
    state = next;
    const lexer::Action& action = table.action[state];
    if (action.kind != lexer::Action::Ignore) {
      const ByteSet& stays = kStays[static_cast<std::size_t>(state)];
      while (pos < size && stays[static_cast<unsigned char>(text[pos])]) ++pos;
      if (action.kind == lexer::Action::Accept) {
        type = action.accept;
        end = pos;
      }
    } else {
      // Skipped text: the token starts after it.
      move(src_.substr(static_cast<std::size_t>(start), static_cast<std::size_t>(pos - start)));
      skipBlanks(text, size, pos);
      start = pos;
      end = -1;
      type = token::INVALID;
      state = lexer::kStart;
    }
  }

  token::Token tok;
  tok.Pos.Context = Context;
  tok.Pos.Offset = start;
  tok.Pos.Line = line_;
  tok.Pos.Column = column_;
  if (end < 0) {
    if (start == size) {
      tok.Type = token::TokenEOF;
      pos_ = start;
      return tok;
    }
    // Nothing accepted: the character that stopped the automaton at the
    // start is an invalid token of its own.
    end = start + static_cast<int64_t>(util::DecodeRune(src_.substr(static_cast<std::size_t>(start))).length);
  }
  pos_ = end;
  tok.Type = type;
  tok.Lit = src_.substr(static_cast<std::size_t>(start), static_cast<std::size_t>(end - start));
  if (type == token::INVALID) {
    move(tok.Lit);
  } else {
    // Names, numbers and character tokens are ASCII without line feeds or
    // tabs: one column per byte.
    column_ += end - start;
    if (type == token::aname) tok.Type = NameType(tok.Lit);
  }
  return tok;
}

}  // namespace tavrel::parser
