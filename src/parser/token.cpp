/*
 * Prints token positions, compares tokens, converts literals to values and maps token types to
 * names. The accessors at the end of Token are thin wrappers: integers go through parseInt64,
 * floating-point numbers through parseFloat, which first checks the spelling with floatSyntax and
 * underscoreOK and only then lets the standard library compute the value. Failures come back as
 * text beside the value, not as exceptions. The type table is separate from this and is built
 * once, on the first call of TokMap.
 */
#include "parser/token.hpp"

#include <array>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <type_traits>

#include "util/quote.hpp"
#include "util/utf8.hpp"

namespace tavrel::parser::token {

// ---------------------------------------------------------------------------
// Positions

const Sourcer* Pos::source() const {
  // A dynamic_cast of a null pointer is null, so a position without a context and one whose
  // context is no Sourcer are treated alike.
  return dynamic_cast<const Sourcer*>(Context.get());
}

std::string Pos::String() const {
  if (const Sourcer* s = source()) {
    return s->Source() + ":" + std::to_string(Line) + ":" +
           std::to_string(Column);
  }
  return "Pos(offset=" + std::to_string(Offset) +
         ", line=" + std::to_string(Line) +
         ", column=" + std::to_string(Column) + ")";
}

// ---------------------------------------------------------------------------
// Equality

bool Token::Equals(const std::any& other) const {
  const Token* t = nullptr;
  // Given a pointer, any_cast returns null on a mismatch instead of throwing. It matches the
  // stored type exactly, so const and non-const pointers each need a test of their own.
  if (const auto* v = std::any_cast<Token>(&other)) {
    t = v;
  } else if (const auto* p = std::any_cast<const Token*>(&other)) {
    t = *p;
  } else if (const auto* q = std::any_cast<Token*>(&other)) {
    t = *q;
  }
  // Reached by an empty any, by one holding some other type and by one holding a null pointer.
  if (t == nullptr) return false;
  if (t == this) return true;
  // The position takes no part: the same word at two places in the input compares equal.
  return t->Type == Type && t->Lit == Lit;
}

// ---------------------------------------------------------------------------
// Value accessors. Nothing in the tool calls them; they read literals the
// way Go's strconv does, with errors worded like its NumError.

namespace {

// The whole literal is quoted, sign included, even where the caller has already cut the sign off
// for its own work.
std::string numError(std::string_view fn, std::string_view text,
                     std::string_view what) {
  return "strconv." + std::string(fn) + ": parsing " + util::Quote(text) +
         ": " + std::string(what);
}

constexpr std::string_view kSyntax = "invalid syntax";
constexpr std::string_view kRange = "value out of range";

// Plain ASCII arithmetic, so the result does not depend on the locale and other bytes pass
// unchanged.
char lower(char c) { return (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : c; }
bool isDigit(char c) { return c >= '0' && c <= '9'; }
bool isHexLetter(char c) { return lower(c) >= 'a' && lower(c) <= 'f'; }

// strconv.ParseInt(text, 10, 64).
std::pair<int64_t, Err> parseInt64(std::string_view text) {
  constexpr std::string_view fn = "ParseInt";
  if (text.empty()) return {0, numError(fn, text, kSyntax)};
  std::string_view digits = text;
  const bool neg = digits[0] == '-';
  if (digits[0] == '+' || digits[0] == '-') digits.remove_prefix(1);
  // Catches a lone sign, which would otherwise skip the loop and read as 0.
  if (digits.empty()) return {0, numError(fn, text, kSyntax)};

  // Accumulate unsigned like Go's ParseUint: an overflow is reported at
  // once, even if a bad character follows it.
  uint64_t n = 0;
  bool overflow = false;
  for (char c : digits) {
    if (!isDigit(c)) return {0, numError(fn, text, kSyntax)};
    const auto d = static_cast<uint64_t>(c - '0');
    // Tests n * 10 + d against the 64-bit maximum without computing it. With n =
    // 1844674407370955161, d = 5 still fits and gives exactly 18446744073709551615, while d = 6
    // makes the right side one smaller and is an overflow.
    if (n > (std::numeric_limits<uint64_t>::max() - d) / 10) {
      overflow = true;
      break;
    }
    n = n * 10 + d;
  }
  // 2^63 is one past the largest positive value but is the magnitude of the smallest negative one.
  // Hence >= for positive numbers and > for negative ones: -9223372036854775808 is accepted,
  // 9223372036854775808 is not.
  constexpr uint64_t cutoff = uint64_t{1} << 63;
  if (!neg && (overflow || n >= cutoff)) {
    return {std::numeric_limits<int64_t>::max(), numError(fn, text, kRange)};
  }
  if (neg && (overflow || n > cutoff)) {
    return {std::numeric_limits<int64_t>::min(), numError(fn, text, kRange)};
  }
  // Negating while still unsigned wraps, so a magnitude of 2^63 becomes the minimum; negating it
  // as int64_t would overflow.
  return {neg ? static_cast<int64_t>(0 - n) : static_cast<int64_t>(n),
          std::nullopt};
}

// Go's underscore rule for number literals: an underscore only between
// digits, or between a base prefix and a digit.
bool underscoreOK(std::string_view s) {
  char saw = '^';  // ^ start, 0 digit or prefix, _ underscore, ! other
  if (!s.empty() && (s[0] == '-' || s[0] == '+')) s.remove_prefix(1);
  std::size_t i = 0;
  bool hex = false;
  if (s.size() >= 2 && s[0] == '0' &&
      (lower(s[1]) == 'b' || lower(s[1]) == 'o' || lower(s[1]) == 'x')) {
    i = 2;
    // The prefix counts as a digit, which lets an underscore follow it directly, as in 0x_1.
    saw = '0';
    hex = lower(s[1]) == 'x';
  }
  for (; i < s.size(); ++i) {
    const char c = s[i];
    if (isDigit(c) || (hex && isHexLetter(c))) {
      saw = '0';
    } else if (c == '_') {
      // Rejects a leading underscore and a doubled one, such as 1__2.
      if (saw != '0') return false;
      saw = '_';
    } else {
      // Rejects an underscore before a dot, exponent letter or sign, as in 1_.5.
      if (saw == '_') return false;
      saw = '!';
    }
  }
  return saw != '_';
}

// Whether s (sign removed) is a Go floating-point literal in full:
// decimal with optional e exponent, or 0x hexadecimal with a required p
// exponent. Sets hex for the latter.
bool floatSyntax(std::string_view s, bool& hex) {
  std::size_t i = 0;
  // A bare 0x is too short to count as hexadecimal; it is then scanned as decimal, stops at the x
  // and fails the final length test.
  hex = s.size() > 2 && s[0] == '0' && lower(s[1]) == 'x';
  if (hex) i = 2;
  bool sawDot = false;
  bool sawDigits = false;
  for (; i < s.size(); ++i) {
    const char c = s[i];
    // Underscores are only skipped here; parseFloat has underscoreOK judge where they stand.
    if (c == '_') continue;
    if (c == '.' && !sawDot) {
      sawDot = true;
    } else if (isDigit(c) || (hex && isHexLetter(c))) {
      sawDigits = true;
    } else {
      break;
    }
  }
  if (!sawDigits) return false;
  // In hexadecimal e is a digit and was consumed by the loop above, so only p can open the
  // exponent there.
  if (i < s.size() && lower(s[i]) == (hex ? 'p' : 'e')) {
    ++i;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
    if (i >= s.size() || !isDigit(s[i])) return false;
    while (i < s.size() && (isDigit(s[i]) || s[i] == '_')) ++i;
  } else if (hex) {
    return false;
  }
  return i == s.size();
}

// The case-insensitive common prefix length of s and word.
std::size_t commonPrefix(std::string_view s, std::string_view word) {
  // Only s is lowered, so word has to be given in lower case.
  std::size_t n = 0;
  while (n < s.size() && n < word.size() && lower(s[n]) == word[n]) ++n;
  return n;
}

// strconv.ParseFloat(text, 32 or 64), as F.
template <typename F>
std::pair<F, Err> parseFloat(std::string_view text) {
  constexpr std::string_view fn = "ParseFloat";
  const auto syntax = [&] { return std::pair<F, Err>{0, numError(fn, text, kSyntax)}; };
  if (text.empty()) return syntax();

  std::string_view body = text;
  const bool signed_ = body[0] == '+' || body[0] == '-';
  const bool neg = body[0] == '-';
  if (signed_) body.remove_prefix(1);

  // "inf" and "infinity" take a sign, "nan" does not.
  const std::size_t inf = commonPrefix(body, "infinity");
  // The whole body has to match, and only at length 3 or 8: "in" and "infinit" are prefixes too
  // but are not accepted.
  if (inf == body.size() && (inf == 3 || inf == 8)) {
    return {neg ? -std::numeric_limits<F>::infinity()
                : std::numeric_limits<F>::infinity(),
            std::nullopt};
  }
  if (!signed_ && body.size() == 3 && commonPrefix(body, "nan") == 3) {
    return {std::numeric_limits<F>::quiet_NaN(), std::nullopt};
  }

  bool hex = false;
  if (!floatSyntax(body, hex)) return syntax();
  if (body.find('_') != std::string_view::npos && !underscoreOK(text)) {
    return syntax();
  }

  // from_chars takes neither underscores nor a 0x prefix, so both are dropped; the sign is already
  // off. For -0x1_0p2 plain is "10p2", which reads as 16 * 4 = 64 and is returned as -64.
  std::string plain;
  plain.reserve(body.size());
  for (char c : body.substr(hex ? 2 : 0)) {
    if (c != '_') plain += c;
  }
  F value = 0;
  const auto [end, ec] = std::from_chars(
      plain.data(), plain.data() + plain.size(), value,
      hex ? std::chars_format::hex : std::chars_format::general);
  if (ec == std::errc::result_out_of_range) {
    // from_chars leaves value unset; strto* tells an overflow (infinity)
    // from an underflow, which Go rounds silently towards zero.
    const std::string c = (hex ? "0x" : "") + plain;
    // A float is parsed by strtof directly, since going through double could round twice.
    if constexpr (std::is_same_v<F, float>) {
      value = std::strtof(c.c_str(), nullptr);
    } else {
      value = std::strtod(c.c_str(), nullptr);
    }
    if (std::isinf(value)) {
      return {neg ? -value : value, numError(fn, text, kRange)};
    }
  } else if (ec != std::errc() || end != plain.data() + plain.size()) {
    return syntax();
  }
  return {neg ? -value : value, std::nullopt};
}

}  // namespace

// Copies the text, so the result does not depend on the input staying alive.
std::string Token::IDValue() const { return std::string(Lit); }

std::string Token::StringValue() const {
  // Defined for quoted literals only; a shorter one gives "".
  return Lit.size() < 2 ? std::string() : std::string(Lit.substr(1, Lit.size() - 2));
}

std::string Token::CharLiteralValue() const { return StringValue(); }

std::pair<int64_t, Err> Token::Int64Value() const { return parseInt64(Lit); }

std::pair<int32_t, Err> Token::Int32Value() const {
  const auto [v, err] = parseInt64(Lit);
  // Gives 0 on an error, where Int64Value passes on the limit that parseInt64 returns for a value
  // out of range.
  if (err) return {0, err};
  return {static_cast<int32_t>(static_cast<uint32_t>(v)), std::nullopt};
}

std::pair<double, Err> Token::Float64Value() const {
  return parseFloat<double>(Lit);
}

std::pair<float, Err> Token::Float32Value() const {
  auto [v, err] = parseFloat<float>(Lit);
  // Likewise 0, not the infinity that parseFloat returns with a range error.
  if (err) return {0, err};
  return {v, std::nullopt};
}

std::pair<char32_t, Err> Token::UTF8Rune() const {
  // Only the first rune of the literal is decoded. An empty literal is given the error rune up
  // front and so ends in the same error.
  const char32_t r = Lit.empty() ? util::kRuneError : util::DecodeRune(Lit).rune;
  if (r == util::kRuneError) return {r, "Invalid rune"};
  return {r, std::nullopt};
}

// ---------------------------------------------------------------------------
// The type table

TokenMap::TokenMap() {
  // The index is the type number, so kTypeNames has to be in the order of the token types. emplace
  // keeps the first entry, so a name listed twice would map back to its lower number.
  for (std::size_t i = 0; i < kTypeNames.size(); ++i) {
    typeMap_.emplace_back(kTypeNames[i]);
    idMap_.emplace(kTypeNames[i], static_cast<token::Type>(i));
  }
}

std::string TokenMap::Id(token::Type type) const {
  // The negative test has to come before the cast to size_t, which would turn -1 into a huge
  // index.
  if (type < 0 || type >= static_cast<token::Type>(typeMap_.size())) {
    return "unknown";
  }
  return typeMap_[static_cast<std::size_t>(type)];
}

token::Type TokenMap::Type(std::string_view name) const {
  const auto it = idMap_.find(std::string(name));
  return it == idMap_.end() ? INVALID : it->second;
}

const TokenMap& TokMap() {
  // A function-local static is initialized once even when threads race to the first call, and it
  // does not depend on the order in which other files' globals are set up.
  static const TokenMap map;
  return map;
}

}  // namespace tavrel::parser::token
