#include "parser/lexer.hpp"

#include <algorithm>
#include <array>
#include <cstdint>
#include <tuple>

#include "parser/transitiontable.hpp"
#include "util/utf8.hpp"

namespace tavrel::parser {
namespace {

static_assert(token::kWords.size() < 255, "word indexes are bytes");

// Most names are no word, and the words are few: a name is looked up by
// its length and first and last byte in a table where each word has a
// slot of its own, and compared with at most that one word
// (ScanTables::NameType).
constexpr std::size_t kWordSlots = std::tuple_size_v<decltype(lexer::ScanTables::wordBySlot)>;
// The slot ScanTables::WordSlot computes, for the tables' construction.
constexpr std::size_t WordSlot(std::size_t length, unsigned char first, unsigned char last, std::size_t factor) {
  return (length + first * factor + last) % kWordSlots;
}
// The smallest factor that gives every word its own slot.
constexpr std::size_t kWordFactor = [] {
  for (std::size_t factor = 1; factor < kWordSlots; ++factor) {
    std::array<bool, kWordSlots> taken{};
    bool clash = false;
    for (const token::Word& w : token::kWords) {
      bool& slot = taken[WordSlot(w.text.size(), static_cast<unsigned char>(w.text.front()),
                                  static_cast<unsigned char>(w.text.back()), factor)];
      clash = clash || slot;
      slot = true;
    }
    if (!clash) return factor;
  }
  throw "no factor gives every word a slot of its own";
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

// The bytes that move the column by exactly one: ASCII other than the
// line feed, carriage return and tab.
constexpr bool OneColumn(int b) { return b < 0x80 && b != '\n' && b != '\r' && b != '\t'; }

// The states the first byte of a token leads to that finish it on their
// own: they accept, and every byte either keeps them where they are or
// stops the automaton (a name, a decimal number without a leading 0, a
// character token). Longest match from such a state is the whole run of
// its staying bytes, so the scan takes it without stepping the automaton;
// any other first byte (0, #, an invalid character) runs the automaton.
// They stay on bytes of one column only, so the column base needs no
// change over their text.
const std::array<bool, lexer::kNumStates> kSelfContained = [] {
  std::array<bool, lexer::kNumStates> contained{};
  for (int s = 0; s < lexer::kNumStates; ++s) {
    if (lexer::kTable.action[s].kind != lexer::Action::Accept) continue;
    bool leaves = false;
    for (int c = 0; c < lexer::kNumColumns; ++c) {
      const int next = lexer::kTable.next[s][c];
      leaves = leaves || (next != lexer::kNoState && next != s) || (next == s && !OneColumn(c));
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
    direct[b] = next != lexer::kNoState && kSelfContained[next] && OneColumn(b) ? static_cast<int8_t>(next)
                                                                                  : lexer::kNoState;
  }
  return direct;
}();

// The bytes on which no self-contained state stays: an input that ends
// with one lets the scan of such a token run without checking for the end.
const std::array<bool, 256> kEndsEveryDirect = [] {
  std::array<bool, 256> ends{};
  for (int b = 0; b < 256; ++b) {
    ends[b] = true;
    for (int s = 0; s < lexer::kNumStates; ++s) ends[b] = ends[b] && !(kSelfContained[s] && kStays[s][b]);
  }
  return ends;
}();

}  // namespace

// Blanks go by what they do to the column: a space moves it by one, like
// the text of every token (kPlain); a line feed, carriage return or tab
// does more (kSpecial).
const lexer::ScanTables lexer::kScan = [] {
  ScanTables t{};
  for (int b = 0; b < 256; ++b) {
    if (kSkipped[b]) t.blank[b] = (b == '\n' || b == '\r' || b == '\t') ? ScanTables::kSpecial : ScanTables::kPlain;
  }
  t.direct = kDirect;
  t.stays = kStays;
  t.wordFactor = kWordFactor;
  for (std::size_t i = 0; i < token::kWords.size(); ++i) {
    const std::string_view w = token::kWords[i].text;
    t.wordBySlot[WordSlot(w.size(), static_cast<unsigned char>(w.front()), static_cast<unsigned char>(w.back()),
                          kWordFactor)] = static_cast<uint8_t>(i + 1);
  }
  return t;
}();

Lexer::Lexer(std::string_view src) : src_(src) {
  tail_ = static_cast<int64_t>(src.size());
  while (tail_ > 0 && kSkipped[static_cast<unsigned char>(src[static_cast<std::size_t>(tail_) - 1])]) --tail_;
  directEnds_ = !src.empty() && kEndsEveryDirect[static_cast<unsigned char>(src.back())];
}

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

void Lexer::skipBlanks(const char* text, int64_t size, int64_t& pos) {
  while (pos < size) {
    const uint8_t kind = lexer::kScan.blank[static_cast<unsigned char>(text[pos])];
    if (kind == lexer::ScanTables::kNotBlank) return;
    if (kind == lexer::ScanTables::kSpecial) special(static_cast<unsigned char>(text[pos]), pos);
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

void Lexer::nextByAutomaton(token::Token& tok) {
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
      move(start, pos);
      skipBlanks(text, size, pos);
      start = pos;
      end = -1;
      type = token::INVALID;
      state = lexer::kStart;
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
  tok.Lit = std::string_view(text + start, static_cast<std::size_t>(end - start));
  if (type == token::INVALID) {
    move(start, end);
  } else if (type == token::aname) {
    // Names, numbers and character tokens are ASCII without line feeds or
    // tabs: one column per byte, as the column base already counts.
    tok.Type = lexer::kScan.NameType(tok.Lit);
  }
}

}  // namespace tavrel::parser
