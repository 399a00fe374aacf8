/*
 * Turns text into HTML that shows it literally, in element content and quoted attributes alike, by
 * decoding one character at a time.
 */
#include "codegen/doc/escape.hpp"

#include "util/utf8.hpp"

namespace tavrel::codegen::doc {

std::string Esc(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  while (!text.empty()) {
    const util::Decoded d = util::DecodeRune(text);
    switch (d.rune) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '"': out += "&quot;"; break;
      case '\'': out += "&#39;"; break;
      default:
        if (d.rune < 0x20 || d.rune == 0x7F) {
          // The length tells a bad byte from a properly encoded U+FFFD, which takes three bytes
          // and is copied unchanged.
          out += '?';
        } else if (d.rune == util::kRuneError && d.length == 1) {
          out += "\xEF\xBF\xBD";  // a byte that is not UTF-8
        } else {
          out.append(text.substr(0, d.length));
        }
    }
    text.remove_prefix(d.length);
  }
  return out;
}

}  // namespace tavrel::codegen::doc
