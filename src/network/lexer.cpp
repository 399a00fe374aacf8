/*
 * Splits a network file into tokens in one pass from left to right. Lex does not fail: text that
 * fits no token becomes a kBad token for the parser to report. Token texts are views into the
 * input, which must outlive them.
 */
#include "network/lexer.hpp"

#include "util/utf8.hpp"

namespace tavrel::network {
namespace {

bool Letter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_'; }
bool Digit(char c) { return c >= '0' && c <= '9'; }
bool WordChar(char c) { return Letter(c) || Digit(c) || c == '-' || c == '/'; }
bool Blank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; }

}  // namespace

std::vector<Token> Lex(std::string_view text, int64_t base) {
  std::vector<Token> out;
  std::size_t at = 0;
  int64_t end = base;
  // Moves `at` past the token and `end` to its end; blanks and comments move `at` alone, so `end`
  // stays at the last token.
  auto add = [&](TokenKind kind, std::size_t length) {
    out.push_back({kind, text.substr(at, length), {base + static_cast<int64_t>(at), static_cast<int64_t>(length)}});
    at += length;
    end = out.back().at.end();
  };
  while (at < text.size()) {
    const char c = text[at];
    if (Blank(c)) {
      ++at;
    } else if (c == '#') {
      while (at < text.size() && text[at] != '\n') ++at;
    } else if (c == '{' || c == '}') {
      add(c == '{' ? TokenKind::kOpen : TokenKind::kClose, 1);
    } else if (Letter(c) || Digit(c)) {
      std::size_t n = 1;
      bool digits = Digit(c);
      // The whole run is one token: "12" is a number, "3x" bad, "a-1" a name.
      for (; at + n < text.size() && WordChar(text[at + n]); ++n) digits = digits && Digit(text[at + n]);
      add(digits ? TokenKind::kNumber : Digit(c) ? TokenKind::kBad : TokenKind::kName, n);
    } else {
      // One character, whole even when it takes several bytes.
      add(TokenKind::kBad, util::DecodeRune(text.substr(at)).length);
    }
  }
  out.push_back({TokenKind::kEnd, {}, {end, 0}});
  return out;
}

}  // namespace tavrel::network
