/*
 * Turns text into a quoted JSON string, one decoded rune at a time, and copies whatever needs no
 * escape byte for byte.
 */
#include "codegen/json/string.hpp"

#include "util/utf8.hpp"

namespace tavrel::codegen::json {

std::string Quoted(std::string_view text) {
  static const char kHex[] = "0123456789abcdef";
  std::string out = "\"";
  while (!text.empty()) {
    const util::Decoded d = util::DecodeRune(text);
    switch (d.rune) {
      case '"': out += "\\\""; break;
      case '\\': out += "\\\\"; break;
      case '\b': out += "\\b"; break;
      case '\f': out += "\\f"; break;
      case '\n': out += "\\n"; break;
      case '\r': out += "\\r"; break;
      case '\t': out += "\\t"; break;
      default:
        if (d.rune < 0x20) {
          out += "\\u00";
          out += kHex[d.rune >> 4];
          out += kHex[d.rune % 16];
        } else if (d.rune == util::kRuneError && d.length == 1) {
          // Length 1 marks a byte that did not decode; a real U+FFFD takes three bytes and is
          // copied.
          out += "\\ufffd";
        } else {
          out.append(text.substr(0, d.length));
        }
    }
    text.remove_prefix(d.length);
  }
  return out + "\"";
}

}  // namespace tavrel::codegen::json
