#include "lexer/old/transitiontable.hpp"

#include <initializer_list>
#include <string>
#include <type_traits>

#include "util/panic.hpp"

namespace tavrel::parser::old::lexer {

namespace {

// Character classes. A transition lists the characters it takes; the byte
// 0x80 in a class stands for the "other" column (every character outside
// ASCII and every byte that is not valid UTF-8).
constexpr std::string_view kWhitespace = "\t\n\r ";
constexpr std::string_view kLF = "\n";
constexpr std::string_view kDigit = "0123456789";
constexpr std::string_view kNonZeroDigit = "123456789";
constexpr std::string_view kHexDigit = "0123456789ABCDEFabcdef";
constexpr std::string_view kLetter =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
// Letters, digits, underscore, hyphen, slash.
constexpr std::string_view kIdent =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789_-/";

constexpr auto kAnyBytes = [] {
  std::array<char, kNumColumns> all{};
  for (int c = 0; c < kNumColumns; ++c) all[c] = static_cast<char>(c);
  return all;
}();
// Every character at all.
constexpr std::string_view kAny(kAnyBytes.data(), kAnyBytes.size());

struct Transition {
  std::string_view on;  // a character class
  int8_t next;
};

struct Row {
  int state;              // checked against the row's place
  std::string_view read;  // what has been read on reaching the state
  Action action;
  // Tried in order: the first class holding the character decides, so a
  // class listed last means "any other such character".
  std::initializer_list<Transition> on;
};

Action none() { return {}; }
Action ignore(std::string_view what) { return {Action::Ignore, token::INVALID, what}; }
Action accept(std::string_view name) {
  const token::Type t = token::TokMap().Type(name);
  if (token::TokMap().Id(t) != name) {
    util::Panic("lexer table names unknown token type " + std::string(name));
  }
  return {Action::Accept, t, {}};
}

// The automaton. Longest match: the lexer follows transitions as far as
// they go and takes the text up to the last state that accepted.
TransitionTable build() {
  const Row rows[] = {
      {0, "(start)", none(),
       {{kWhitespace, 1}, {"#", 2}, {"0", 3}, {kNonZeroDigit, 4},
        {"[", 6}, {"]", 7}, {"b", 8}, {"e", 9}, {"i", 10}, {"m", 11},
        {"s", 12}, {"u", 13}, {"{", 14}, {"}", 15}, {kLetter, 5}}},
      {1, "one whitespace character", ignore("!whitespace"), {}},
      // An unterminated comment ends here and is one INVALID token.
      {2, "# and comment text", accept("INVALID"), {{kLF, 16}, {kAny, 2}}},
      {3, "0", accept("decNumber"), {{kDigit, 4}, {"x", 17}}},
      {4, "digits other than a lone 0", accept("decNumber"), {{kDigit, 4}}},
      {5, "one letter other than b e i m s u", accept("aname"), {{kIdent, 18}}},
      {6, "[", accept("["), {}},
      {7, "]", accept("]"), {}},
      {8, "b", accept("aname"), {{"o", 19}, {kIdent, 18}}},
      {9, "e", accept("aname"), {{"n", 20}, {kIdent, 18}}},
      {10, "i", accept("aname"), {{"n", 21}, {kIdent, 18}}},
      {11, "m", accept("aname"), {{"e", 22}, {kIdent, 18}}},
      {12, "s", accept("aname"), {{"t", 23}, {kIdent, 18}}},
      {13, "u", accept("aname"), {{"i", 24}, {kIdent, 18}}},
      {14, "{", accept("{"), {}},
      {15, "}", accept("}"), {}},
      {16, "comment and its LF", ignore("!comment"), {}},
      {17, "0x and hex digits", accept("hexNumber"), {{kHexDigit, 17}, {"s", 25}}},
      {18, "any other identifier", accept("aname"), {{kIdent, 18}}},
      {19, "bo", accept("aname"), {{"o", 26}, {kIdent, 18}}},
      {20, "en", accept("aname"), {{"u", 27}, {kIdent, 18}}},
      {21, "in", accept("aname"), {{"t", 28}, {kIdent, 18}}},
      {22, "me", accept("aname"), {{"s", 29}, {kIdent, 18}}},
      {23, "st", accept("aname"), {{"r", 30}, {kIdent, 18}}},
      {24, "ui", accept("aname"), {{"n", 31}, {kIdent, 18}}},
      {25, "0x, hex digits, s", accept("hexMessageId"), {}},
      {26, "boo", accept("aname"), {{"l", 32}, {kIdent, 18}}},
      {27, "enu", accept("aname"), {{"m", 33}, {kIdent, 18}}},
      {28, "int", accept("aname"), {{"1", 34}, {"3", 35}, {"8", 32}, {kIdent, 18}}},
      {29, "mes", accept("aname"), {{"s", 36}, {kIdent, 18}}},
      {30, "str", accept("aname"), {{"u", 37}, {kIdent, 18}}},
      {31, "uin", accept("aname"), {{"t", 38}, {kIdent, 18}}},
      {32, "bool int8 int16 int32 uint8 uint16 uint32", accept("validType"),
       {{kIdent, 18}}},
      {33, "enum", accept("kwdEnum"), {{kIdent, 18}}},
      {34, "int1", accept("aname"), {{"6", 32}, {kIdent, 18}}},
      {35, "int3", accept("aname"), {{"2", 32}, {kIdent, 18}}},
      {36, "mess", accept("aname"), {{"a", 39}, {kIdent, 18}}},
      {37, "stru", accept("aname"), {{"c", 40}, {kIdent, 18}}},
      {38, "uint", accept("aname"), {{"1", 41}, {"3", 42}, {"8", 32}, {kIdent, 18}}},
      {39, "messa", accept("aname"), {{"g", 43}, {kIdent, 18}}},
      {40, "struc", accept("aname"), {{"t", 44}, {kIdent, 18}}},
      {41, "uint1", accept("aname"), {{"6", 32}, {kIdent, 18}}},
      {42, "uint3", accept("aname"), {{"2", 32}, {kIdent, 18}}},
      {43, "messag", accept("aname"), {{"e", 45}, {kIdent, 18}}},
      {44, "struct", accept("kwdStruct"), {{kIdent, 18}}},
      {45, "message", accept("kwdMessage"), {{kIdent, 18}}},
  };
  static_assert(std::extent_v<decltype(rows)> == kNumStates);

  TransitionTable t{};
  for (auto& row : t.next) row.fill(kNoState);
  for (int s = 0; s < kNumStates; ++s) {
    const Row& row = rows[s];
    if (row.state != s) util::Panic("lexer table rows out of order");
    t.action[s] = row.action;
    for (const Transition& tr : row.on) {
      for (char c : tr.on) {
        int8_t& cell = t.next[s][static_cast<unsigned char>(c)];
        if (cell == kNoState) cell = tr.next;
      }
    }
  }
  return t;
}

}  // namespace

const TransitionTable& Table() {
  static const TransitionTable table = build();
  return table;
}

}  // namespace tavrel::parser::old::lexer
