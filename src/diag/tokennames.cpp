/*
 * Puts token types and tokens into words for syntax messages. ExpectedPhrase joins the types a
 * parser state accepts into one list, merging related ones and asking TokenName for the rest.
 * FoundPhrase describes the single token that was met, by its text or, when it is invalid, by
 * decoding its first character.
 */
#include "diag/tokennames.hpp"

#include <algorithm>
#include <cstdio>
#include <vector>

#include "parser/displaynames.hpp"
#include "util/printable.hpp"
#include "util/utf8.hpp"
#include "wire/route.hpp"

namespace tavrel::diag {
namespace token = parser::token;

namespace {

bool Has(std::span<const token::Type> types, token::Type t) {
  return std::find(types.begin(), types.end(), t) != types.end();
}

// "a route tag (LEFT or RIGHT)": the tags wire::kRouteTags knows.
std::string RouteTagPhrase() {
  std::string tags;
  for (std::size_t i = 0; i < wire::kRouteTags.size(); ++i) {
    if (i > 0) tags += i + 1 == wire::kRouteTags.size() ? " or " : ", ";
    tags += wire::kRouteTags[i].tag;
  }
  return "a route tag (" + tags + ")";
}

// Pads with zeros to at least `digits` places and never cuts: 0xFF with 4 gives "00FF", 0x1F600
// with 4 gives "1F600".
std::string Hex(unsigned value, int digits) {
  char text[16];
  std::snprintf(text, sizeof text, "%0*X", digits, value);
  return text;
}

}  // namespace

std::string TokenName(token::Type type) {
  // Checked before the cast below, which would turn a negative type into a huge index.
  if (type < 0 || type >= token::kNumTypes) return "an unknown token";
  return std::string(token::kDisplayNames[static_cast<std::size_t>(type)]);
}

std::string ExpectedPhrase(std::span<const token::Type> types) {
  std::vector<std::string> names;
  // After a message with a plain identifier a name is its route tag.
  const bool routeTag = Has(types, token::aname) && Has(types, token::TokenEOF);
  for (token::Type t : types) {
    if (t == token::TokenEOF) continue;
    // Of a related pair one type is skipped and the other carries the shared wording, whatever
    // their order in the list. If all three number types are accepted, hexNumber and decNumber
    // both drop out and the message identifier phrase alone remains.
    if (t == token::hexNumber && Has(types, token::hexMessageId)) continue;
    if (t == token::decNumber && Has(types, token::hexNumber)) continue;
    if (t == token::hexMessageId && Has(types, token::hexNumber)) {
      names.push_back("a message identifier (hexadecimal, such as 0x100 or 0x10s)");
    } else if (t == token::hexNumber && Has(types, token::decNumber)) {
      names.push_back("a number");
    } else if (t == token::aname && routeTag) {
      names.push_back(RouteTagPhrase());
    } else {
      names.push_back(TokenName(t));
    }
  }
  if (Has(types, token::TokenEOF)) names.push_back(TokenName(token::TokenEOF));
  std::string phrase;
  for (std::size_t i = 0; i < names.size(); ++i) {
    // Three names read "A, B or C"; a single name stands alone, and no names give an empty phrase.
    if (i > 0) phrase += i + 1 == names.size() ? " or " : ", ";
    phrase += names[i];
  }
  return phrase;
}

std::string FoundPhrase(const token::Token& tok) {
  // Built by appending: GCC 12 warns falsely (-Wrestrict) at -O3 about
  // "'" + std::string(...).
  std::string quoted = "'";
  quoted.append(tok.Lit).append("'");
  if (tok.Type == token::TokenEOF) return "end of input";
  if (tok.Type != token::INVALID) return quoted;
  // An invalid token is one character, or a comment still open at the end.
  if (tok.Lit.empty()) return "an invalid character";
  if (tok.Lit[0] == '#') return "a comment that no line feed ends";
  const util::Decoded d = util::DecodeRune(tok.Lit);
  if (d.rune == util::kRuneError && d.length == 1) {  // U+FFFD itself is three bytes long
    std::string byte = "the byte 0x";
    // Without the cast to unsigned char, a byte such as 0xFF would be sign-extended to FFFFFFFF
    // where char is signed.
    return byte.append(Hex(static_cast<unsigned char>(tok.Lit[0]), 2)).append(", which is not UTF-8");
  }
  if (d.rune == 0xFEFF) return "a byte order mark (U+FEFF)";
  std::string code = "U+";
  code.append(Hex(static_cast<unsigned>(d.rune), 4));
  // Printable ASCII speaks for itself. Other printable characters get their code as well, as in
  // 'é' (U+00E9), and unprintable ones are named by code alone because quoting them would show the
  // reader nothing.
  if (d.rune >= 0x20 && d.rune < 0x7F) return quoted;
  if (!util::IsPrint(d.rune)) return "the character " + code;
  return quoted.append(" (").append(code).append(")");
}

}  // namespace tavrel::diag
