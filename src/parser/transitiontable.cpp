#include "parser/transitiontable.hpp"

#include <string_view>

namespace tavrel::parser::lexer {
namespace {

constexpr std::string_view kWhitespace = "\t\n\r ";
constexpr std::string_view kDigit = "0123456789";
constexpr std::string_view kNonZeroDigit = "123456789";
constexpr std::string_view kHexDigit = "0123456789ABCDEFabcdef";
constexpr std::string_view kLetter = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
// Letters, digits, underscore, hyphen, slash.
constexpr std::string_view kIdent = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789_-/";

// Longest match: the lexer follows transitions as far as they go and takes
// the text up to the last state that accepted.
constexpr TransitionTable Build() {
  TransitionTable t{};
  for (auto& row : t.next) row.fill(kNoState);
  // A character with two transitions out of one state (a character token
  // that clashes with another rule, say) fails the constant evaluation.
  const auto on = [&t](int from, std::string_view chars, int to) {
    for (char c : chars) {
      int8_t& cell = t.next[from][static_cast<unsigned char>(c)];
      if (cell != kNoState) throw "two transitions on one character";
      cell = static_cast<int8_t>(to);
    }
  };
  const auto accept = [&t](int state, token::Type type) { t.action[state] = {Action::Accept, type}; };

  on(kStart, kWhitespace, kBlank);
  on(kStart, "#", kComment);
  on(kStart, "0", kZero);
  on(kStart, kNonZeroDigit, kDecimal);
  on(kStart, kLetter, kName);
  for (std::size_t i = 0; i < token::kChars.size(); ++i) {
    const int state = kFirstChar + static_cast<int>(i);
    on(kStart, std::string_view(&token::kChars[i].c, 1), state);
    accept(state, token::kChars[i].type);
  }

  t.action[kBlank] = {Action::Ignore, token::INVALID};

  // Any character at all, invalid bytes included, until the LF; a comment
  // still open at the end of the input is one INVALID token.
  accept(kComment, token::INVALID);
  t.next[kComment].fill(kComment);
  t.next[kComment]['\n'] = kCommentEnd;
  t.action[kCommentEnd] = {Action::Ignore, token::INVALID};

  accept(kZero, token::decNumber);
  on(kZero, kDigit, kDecimal);
  on(kZero, "x", kHex);
  accept(kDecimal, token::decNumber);
  on(kDecimal, kDigit, kDecimal);
  accept(kHex, token::hexNumber);
  on(kHex, kHexDigit, kHex);
  on(kHex, "s", kHexId);
  accept(kHexId, token::hexMessageId);

  // The lexer turns an aname whose text is a word into the word's token.
  accept(kName, token::aname);
  on(kName, kIdent, kName);
  return t;
}

}  // namespace

constinit const TransitionTable kTable = Build();

}  // namespace tavrel::parser::lexer
