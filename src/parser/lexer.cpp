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

// The states the first byte of a token leads to that finish it on their
// own: they accept, and every byte either keeps them where they are or
// stops the automaton (a name, a decimal number without a leading 0, a
// character token). Longest match from such a state is the whole run of
// its staying bytes, so the scan takes it without stepping the automaton;
// any other first byte (0, #, an invalid character) runs the automaton.
const std::array<bool, lexer::kNumStates> kSelfContained = [] {
  std::array<bool, lexer::kNumStates> contained{};
  for (int s = 0; s < lexer::kNumStates; ++s) {
    if (lexer::kTable.action[s].kind != lexer::Action::Accept) continue;
    bool leaves = false;
    for (int c = 0; c < lexer::kNumColumns; ++c) {
      const int next = lexer::kTable.next[s][c];
      leaves = leaves || (next != lexer::kNoState && next != s);
    }
    contained[s] = !leaves;
  }
  return contained;
}();

// Per first byte: the self-contained state it leads to from the start, or
// kNoState.
const std::array<int8_t, 256> kDirect = [] {
  std::array<int8_t, 256> direct{};
  for (int b = 0; b < 256; ++b) {
    const int next = lexer::kTable.next[lexer::kStart][kByteColumn[b]];
    direct[b] = next != lexer::kNoState && kSelfContained[next] ? static_cast<int8_t>(next) : lexer::kNoState;
  }
  return direct;
}();

// Blanks by what they do to the column: a space moves it by one, like the
// text of every token (kPlain); a line feed, carriage return or tab does
// more (kSpecial).
enum BlankKind : uint8_t { kNotBlank, kPlain, kSpecial };
const std::array<uint8_t, 256> kBlankKind = [] {
  std::array<uint8_t, 256> kinds{};
  for (int b = 0; b < 256; ++b) {
    if (!kSkipped[b]) continue;
    kinds[b] = (b == '\n' || b == '\r' || b == '\t') ? kSpecial : kPlain;
  }
  return kinds;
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
  columnBase_ = -1;
}

namespace {

// The column after one ASCII character.
int64_t Step(unsigned char byte, int64_t column) {
  switch (byte) {
    case '\r':  // CR LF is one line end
      return 1;
    case '\t':  // a fixed step, not the next tab stop
      return column + 4;
    default:
      return column + 1;
  }
}

}  // namespace

void Lexer::special(unsigned char byte, int64_t pos) {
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

void Lexer::skipBlanks(const char* text, int64_t size, int64_t& pos) {
  while (pos < size) {
    const uint8_t kind = kBlankKind[static_cast<unsigned char>(text[pos])];
    if (kind == kNotBlank) return;
    if (kind == kSpecial) special(static_cast<unsigned char>(text[pos]), pos);
    ++pos;
  }
}

void Lexer::move(int64_t start, int64_t end) {
  std::string_view text = src_.substr(static_cast<std::size_t>(start), static_cast<std::size_t>(end - start));
  int64_t column = start - columnBase_;
  // Only the characters after the last line feed move the column.
  if (const std::size_t lf = text.rfind('\n'); lf != std::string_view::npos) {
    line_ += std::count(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(lf) + 1, '\n');
    column = 1;
    text.remove_prefix(lf + 1);
  }
  for (std::size_t i = 0; i < text.size();) {
    const auto byte = static_cast<unsigned char>(text[i]);
    if (byte >= 0x80) {
      i += util::DecodeRune(text.substr(i)).length;  // columns count characters, not bytes
      ++column;
    } else {
      column = Step(byte, column);
      ++i;
    }
  }
  columnBase_ = end - column;
}

token::Token Lexer::Scan() {
  token::Token tok;
  Next(tok);
  tok.Pos.Context = Context;
  return tok;
}

void Lexer::Next(token::Token& tok) {
  const lexer::TransitionTable& table = lexer::kTable;
  const char* const text = src_.data();
  const auto size = static_cast<int64_t>(src_.size());

  int64_t pos = pos_;
  skipBlanks(text, size, pos);
  int64_t start = pos;
  int64_t end = -1;  // the end of the longest accepted text; none yet
  token::Type type = token::INVALID;
  if (const int direct = pos < size ? kDirect[static_cast<unsigned char>(text[pos])] : lexer::kNoState;
      direct != lexer::kNoState) {
    const ByteSet& stays = kStays[static_cast<std::size_t>(direct)];
    ++pos;
    while (pos < size && stays[static_cast<unsigned char>(text[pos])]) ++pos;
    type = table.action[direct].accept;
    end = pos;
  } else {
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
        move(start, pos);
        skipBlanks(text, size, pos);
        start = pos;
        end = -1;
        type = token::INVALID;
        state = lexer::kStart;
      }
    }
  }

  tok.Pos.Offset = start;
  tok.Pos.Line = line_;
  tok.Pos.Column = start - columnBase_;
  if (end < 0) {
    if (start == size) {
      tok.Type = token::TokenEOF;
      tok.Lit = {};
      pos_ = start;
      return;
    }
    // Nothing accepted: the character that stopped the automaton at the
    // start is an invalid token of its own.
    end = start + static_cast<int64_t>(util::DecodeRune(src_.substr(static_cast<std::size_t>(start))).length);
  }
  pos_ = end;
  tok.Type = type;
  tok.Lit = src_.substr(static_cast<std::size_t>(start), static_cast<std::size_t>(end - start));
  if (type == token::INVALID) {
    move(start, end);
  } else if (type == token::aname) {
    // Names, numbers and character tokens are ASCII without line feeds or
    // tabs: one column per byte, as the column base already counts.
    tok.Type = NameType(tok.Lit);
  }
}

}  // namespace tavrel::parser
