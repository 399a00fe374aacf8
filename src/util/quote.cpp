/*
 * Decodes the text one character at a time and either copies its bytes or writes an escape. The
 * loop ends for any input because even an invalid byte decodes with length 1.
 */
#include "util/quote.hpp"

#include "util/printable.hpp"
#include "util/utf8.hpp"

namespace tavrel::util {
namespace {

constexpr char kHex[] = "0123456789abcdef";

// Backslash, the letter, and the value in the given number of lower-case
// hexadecimal digits.
void AppendHexEscape(std::string& out, char letter, char32_t value, int digits) {
  out += '\\';
  out += letter;
  // Highest digit first: 0x1b in two digits uses shifts 4 and 0 and gives "1b".
  for (int shift = 4 * (digits - 1); shift >= 0; shift -= 4) out += kHex[(value >> shift) % 16];
}

}  // namespace

std::string Quote(std::string_view text) {
  std::string out;
  out.reserve(text.size() + 2);
  out += '"';
  while (!text.empty()) {
    const Decoded d = DecodeRune(text);
    const std::string_view bytes = text.substr(0, d.length);
    text.remove_prefix(d.length);
    const char32_t r = d.rune;
    // The length tells a bad byte from a U+FFFD really present in the text, which is three bytes
    // long.
    if (r == kRuneError && d.length == 1) {
      AppendHexEscape(out, 'x', static_cast<unsigned char>(bytes[0]), 2);
    } else if (r == '"' || r == '\\') {
      out += '\\';
      out += static_cast<char>(r);
    } else if (IsPrint(r)) {
      out += bytes;
    } else {
      switch (r) {
        case '\a': out += "\\a"; break;
        case '\b': out += "\\b"; break;
        case '\f': out += "\\f"; break;
        case '\n': out += "\\n"; break;
        case '\r': out += "\\r"; break;
        case '\t': out += "\\t"; break;
        case '\v': out += "\\v"; break;
        default:
          if (r < 0x80) {
            AppendHexEscape(out, 'x', r, 2);
          } else if (r < 0x10000) {
            AppendHexEscape(out, 'u', r, 4);
          } else {
            AppendHexEscape(out, 'U', r, 8);
          }
      }
    }
  }
  out += '"';
  return out;
}

}  // namespace tavrel::util
