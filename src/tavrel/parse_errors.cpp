/*
 * Turns a failed parse into one diagnostic with a place and, where possible, advice.
 * ExplainParseError picks the route: a check that failed with a recorded fault goes to Check,
 * while a syntax error goes to ExplainSyntax. The latter lexes the text again through Scan to
 * learn what surrounds the error, then asks the rules in kHints in order until one answers. The
 * rules share a Syntax value and do not change it.
 */
#include "tavrel/parse_errors.hpp"

#include <algorithm>
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "ast/fault.hpp"
#include "diag/suggest.hpp"
#include "diag/tokennames.hpp"
#include "parser/lexer.hpp"
#include "tavrel/phrases.hpp"
#include "util/utf8.hpp"
#include "wire/basetype.hpp"
#include "wire/frame.hpp"
#include "wire/identifier.hpp"
#include "wire/route.hpp"

namespace tavrel::cli {
namespace {

namespace token = parser::token;
using ast::FaultKind;
using diag::Diagnostic;
using diag::Note;
using diag::Severity;
using util::Span;

// The offset must lie within the text, or substr throws; a length that runs past the end is cut
// short.
std::string_view Cut(std::string_view text, Span s) {
  return text.substr(static_cast<std::size_t>(s.offset), static_cast<std::size_t>(s.length));
}

// ---- syntax errors ----

// Where a token is shown. The end of the input is shown right after the
// last character that is not blank, where the missing text belongs.
Span PlaceOf(const token::Token& tok, std::string_view text) {
  // For `struct P {` followed by two line feeds, the input ends at 12 but the place is offset 10
  // with length 0, right after the brace.
  if (tok.Type != token::TokenEOF) return {tok.Pos.Offset, static_cast<int64_t>(tok.Lit.size())};
  std::size_t end = text.size();
  while (end > 0 && (text[end - 1] == ' ' || text[end - 1] == '\t' || text[end - 1] == '\r' || text[end - 1] == '\n')) {
    --end;
  }
  return {static_cast<int64_t>(end), 0};
}

// Unlike PlaceOf, this has no special case for the end of the input, so it is meant for tokens
// that were really read.
Span SpanOf(const token::Token& tok) { return {tok.Pos.Offset, static_cast<int64_t>(tok.Lit.size())}; }

// The tokens around the one at `offset` and the definition they belong to,
// found by lexing the input again from its start (only to explain an error).
struct Around {
  token::Token before2, before1;  // the two tokens before it (type INVALID at the start)
  token::Token after;             // the token after it
  token::Type definition = token::INVALID;  // the keyword of the last definition begun before it
  std::string_view name;                    // that definition's name
  bool sourced = false;                     // a message whose identifier ends in 's' (hexMessageId)
};

// Walks from the start and stops at the token at `offset`, which is not itself recorded. For
// `message A 0x100 { x uint8 } strct P {` with the offset at P, before2 is the '}', before1 is
// strct, after is the last '{', and the definition is message A.
Around Scan(std::string_view text, int64_t offset) {
  Around a;
  parser::Lexer lexer(text);
  int depth = 0;
  token::Type last = token::INVALID;  // the type of before1, for the definition's parts
  for (token::Token t = lexer.Scan();; t = lexer.Scan()) {
    // If no token starts exactly at `offset`, the first one beyond it serves as the token after.
    // At the end of the input `after` may keep its default.
    if (t.Pos.Offset > offset || t.Type == token::TokenEOF) {
      if (t.Pos.Offset > offset) a.after = t;
      break;
    }
    if (t.Pos.Offset == offset) {
      a.after = lexer.Scan();
      break;
    }
    // Only depth 0 counts, because struct and enum also occur inside a body as field types. The
    // definition is kept after its '}', so that an error just behind it can still name it.
    if (depth == 0 && (t.Type == token::kwdStruct || t.Type == token::kwdMessage || t.Type == token::kwdEnum)) {
      a.definition = t.Type;
      a.name = {};
      a.sourced = false;
    } else if (depth == 0 && t.Type == token::aname && (last == token::kwdStruct || last == token::kwdMessage ||
                                                         last == token::kwdEnum)) {
      a.name = t.Lit;
    } else if (depth == 0 && t.Type == token::hexMessageId && a.definition == token::kwdMessage) {
      a.sourced = true;
    }
    if (t.Type == token::LBrace) ++depth;
    // A stray '}' must not take the depth below 0, or later definitions would no longer be seen at
    // depth 0.
    if (t.Type == token::RBrace && depth > 0) --depth;
    last = t.Type;
    a.before2 = a.before1;
    a.before1 = t;
  }
  return a;
}

constexpr std::array<std::string_view, 3> kKeywords = {"struct", "message", "enum"};
// The route tags, as suggestions take them.
constexpr std::array<std::string_view, wire::kRouteTags.size()> kTags = [] {
  std::array<std::string_view, wire::kRouteTags.size()> tags{};
  for (std::size_t i = 0; i < tags.size(); ++i) tags[i] = wire::kRouteTags[i].tag;
  return tags;
}();

// After a message's '}' a name is its route tag, so a misspelt keyword
// there is taken for one: the error then comes later (or as an unknown
// route tag). The keyword meant, when `word` is near one, or when `next`
// (the name after it) is followed by what a definition's name is.
std::optional<std::string_view> KeywordMeant(std::string_view word, const token::Token* next,
                                             const token::Token* afterNext) {
  // A valid route tag is never taken for a misspelt keyword, however near to one it is.
  if (wire::FindRouteTag(word)) return std::nullopt;
  if (auto near = diag::Nearest(word, kKeywords)) return near;
  // RouteTag passes null for both tokens and so gets only the nearness test. `afterNext` is read
  // without a test of its own, so a caller that gives `next` must give it too. A word near a route
  // tag is left to be explained as a tag.
  if (next == nullptr || next->Type != token::aname || diag::Nearest(word, kTags)) return std::nullopt;
  // What follows the name tells the definitions apart: `WORD P 0x100` looks like a message, `WORD
  // P {` like a struct and `WORD P uint8` like an enum.
  switch (afterNext->Type) {
    case token::hexMessageId:
    case token::hexNumber:
      return "message";
    case token::LBrace:
      return "struct";
    case token::validType:
      return "enum";
    default:
      return std::nullopt;
  }
}

// The error is placed on the misspelt word, although the parse may have stopped later, and the
// note on the '}' shows why the word was accepted that far.
Diagnostic KeywordReadAsTag(Span tag, std::string_view word, const token::Token& brace, std::string_view message,
                            std::string_view keyword) {
  return {Severity::kError, tag,
          "expected 'struct', 'message' or 'enum', found " + Quoted(word) + "; did you mean " + Quoted(keyword) + "?",
          {Note(SpanOf(brace),
                Quoted(word) + " was read as the route tag of message " + Quoted(message) + ", which ends here")}};
}

// Most members are references, so this value must not outlive the error, registries and Around it
// was made from. The rules return strings of their own for the same reason.
struct Syntax {
  const token::Token& found;
  std::vector<token::Type> expected;
  const ast::Registries& defined;
  token::Type previous;
  const Around& around;

  bool Expects(token::Type t) const { return std::find(expected.begin(), expected.end(), t) != expected.end(); }
  // For rules whose advice fits only when nothing else could have stood here.
  bool ExpectsOnly(token::Type t) const { return expected.size() == 1 && expected[0] == t; }
  bool FoundName() const { return found.Type == token::aname; }
};

using Hint = std::optional<std::string> (*)(const Syntax&);

// "there are no 64-bit or floating-point types (the base types are bool,
// int8, ... and uint32)": what the wire model has beyond the grammar's
// validType words, and those words, smallest first, signed before unsigned.
std::string LackingTypes() {
  // Both lists come from the wire and lexer tables, so the sentence follows a type added to
  // either. A row counts as written when the lexer knows its word as a base type.
  std::vector<const wire::BaseTypeRow*> written, lacking;
  for (const wire::BaseTypeRow& row : wire::kBaseTypes) {
    const bool word = std::any_of(token::kWords.begin(), token::kWords.end(),
                                  [&](const token::Word& w) { return w.type == token::validType && w.text == row.word; });
    (word ? written : lacking).push_back(&row);
  }
  // Sorts by size, then bool before signed before the rest, which puts bool, int8 and uint8 ahead
  // of the 16-bit types.
  auto rank = [](const wire::BaseTypeRow* row) {
    return std::pair(row->size, row->encoding == wire::Encoding::kBool ? 0 : row->encoding == wire::Encoding::kSigned ? 1 : 2);
  };
  std::stable_sort(written.begin(), written.end(), [&](auto* a, auto* b) { return rank(a) < rank(b); });
  std::vector<std::string> kinds;
  for (const wire::BaseTypeRow* row : lacking) {
    std::string kind = row->encoding == wire::Encoding::kFloat ? "floating-point" : std::to_string(row->bits()) + "-bit";
    const bool sizeWritten = std::any_of(written.begin(), written.end(), [&](auto* w) { return w->size == row->size; });
    // If some type of this size can be written, "no 32-bit types" would be false, so the kind then
    // says signed or unsigned.
    if (sizeWritten && row->encoding != wire::Encoding::kFloat) {
      kind = (row->encoding == wire::Encoding::kSigned ? "signed " : "unsigned ") + kind;
    }
    // Two rows may give the same phrase: int64 and uint64 both become "64-bit", which is listed
    // once.
    if (std::find(kinds.begin(), kinds.end(), kind) == kinds.end()) kinds.push_back(kind);
  }
  std::string text = "there are no ";
  for (std::size_t i = 0; i < kinds.size(); ++i) text += (i == 0 ? "" : " or ") + kinds[i];
  text += " types (the base types are ";
  for (std::size_t i = 0; i < written.size(); ++i) {
    text += (i == 0 ? "" : i + 1 == written.size() ? " and " : ", ") + std::string(written[i]->word);
  }
  return text + ")";
}

std::optional<std::string> NoWideTypes(const Syntax& s) {
  // A base type the wire model knows and the language cannot write: the
  // lexer reads its word as a name.
  if (!s.FoundName() || !s.Expects(token::validType) || !wire::FindBaseKind(s.found.Lit)) return std::nullopt;
  return LackingTypes();
}

// C habits. A field written type first, as C declares it ("uint8 a"), or
// named like a base type ("bool bool").
std::optional<std::string> TypeBeforeName(const Syntax& s) {
  // Applies only where a name may stand and a base type may not; elsewhere the type word is not
  // the mistake.
  if (s.found.Type != token::validType || !s.Expects(token::aname) || s.Expects(token::validType)) return std::nullopt;
  const std::string type(s.found.Lit);
  // For `uint8 a` the next token is a name, so the advice is the swapped text 'a uint8'. For `bool
  // bool` it is not, and the general form below is used.
  if (s.around.after.Type == token::aname) {
    return "write '" + std::string(s.around.after.Lit) + " " + type + "': the name comes first, then the type";
  }
  return Quoted(type) + " is a base type, not a name; write the name first, as in 'NAME " + type + "'";
}

// An array declared as in C ("a uint8[4]", "p struct P[4]").
std::optional<std::string> LengthAfterType(const Syntax& s) {
  // A '[' right after another '[' is a doubled bracket, not a length behind a type.
  if (s.found.Type != token::LBracket || s.around.before1.Type == token::LBracket) return std::nullopt;
  const token::Token& type = s.around.before1;
  const bool base = type.Type == token::validType && s.around.before2.Type == token::aname;
  const bool named = type.Type == token::aname && s.around.before2.Type == token::kwdStruct;
  if (!base && !named) return std::nullopt;
  // `a uint8[4]` becomes 'a [4] uint8'. When no decimal number follows the bracket, 4 stands in as
  // an example length.
  const std::string length = s.around.after.Type == token::decNumber ? std::string(s.around.after.Lit) : "4";
  if (base) {
    return "arrays are written '" + std::string(s.around.before2.Lit) + " [" + length + "] " + std::string(type.Lit) +
           "', the length before the type";
  }
  // Scan keeps two tokens back, here struct and its name, so the field's own name is out of reach
  // and NAME is shown instead.
  return "arrays are written 'NAME [" + length + "] struct " + std::string(type.Lit) + "', the length before the type";
}

std::optional<std::string> Negative(const Syntax& s) {
  // Recognised by its text, not its token type. The enclosing definition then decides whether an
  // enum value or an array length is meant.
  if (s.found.Lit != "-" || !s.Expects(token::decNumber)) return std::nullopt;
  if (s.around.definition == token::kwdEnum) return "enum values are not negative";
  return "an array length is a positive decimal number";
}

// C's type names where a base type belongs. The 64-bit and floating-point
// ones are answered by NoWideTypes from the wire model's words.
std::optional<std::string> CTypeName(const Syntax& s) {
  // Other C names get no answer here, which leaves NearWord free to suggest an accepted word.
  if (!s.FoundName() || !s.Expects(token::validType)) return std::nullopt;
  const std::string_view word = s.found.Lit;
  if (word == "float" || word == "double" || word == "long") return LackingTypes();
  if (word == "char") return "a C char is written int8 or uint8";
  return std::nullopt;
}

std::optional<std::string> FieldOfDefinedType(const Syntax& s) {
  // Expecting both struct and enum marks the place of a field's type. With enum Mode defined, `m
  // Mode` is told to write 'enum Mode'.
  if (!s.FoundName() || !s.Expects(token::kwdStruct) || !s.Expects(token::kwdEnum)) return std::nullopt;
  const std::string name(s.found.Lit);
  if (s.defined.definedStructs.Find(name)) return "a field of struct " + name + " is written 'struct " + name + "'";
  if (s.defined.definedEnums.Find(name)) return "a field of enum " + name + " is written 'enum " + name + "'";
  return std::nullopt;
}

// Only words that the grammar accepts at this point are offered, so the suggestion does not lead
// to the same error again.
std::optional<std::string> NearWord(const Syntax& s) {
  if (!s.FoundName()) return std::nullopt;
  std::vector<std::string_view> words;
  for (const token::Word& w : token::kWords) {
    if (s.Expects(w.type)) words.push_back(w.text);
  }
  if (auto near = diag::Nearest(s.found.Lit, words)) return "did you mean " + Quoted(*near) + "?";
  return std::nullopt;
}

std::optional<std::string> DecimalIdentifier(const Syntax& s) {
  if (s.found.Type != token::decNumber || !s.Expects(token::hexMessageId)) return std::nullopt;
  return "message identifiers are hexadecimal, written with 0x (such as 0x100)";
}

// A definition keyword where the body could have ended suggests that the next definition has begun
// inside an unclosed one.
std::optional<std::string> MissingBrace(const Syntax& s) {
  const bool keyword =
      s.found.Type == token::kwdStruct || s.found.Type == token::kwdMessage || s.found.Type == token::kwdEnum;
  if (!keyword || !s.Expects(token::RBrace)) return std::nullopt;
  return "is the '}' that ends the definition above missing?";
}

std::optional<std::string> TagWhereNoneGoes(const Syntax& s) {
  // The name must follow a '}' directly, at a point where the input could end but no name is
  // accepted. A second tag after a first one therefore gets no advice from this rule.
  if (!s.FoundName() || s.Expects(token::aname) || !s.Expects(token::TokenEOF) || s.previous != token::RBrace) {
    return std::nullopt;
  }
  if (!wire::FindRouteTag(s.found.Lit)) return std::nullopt;
  switch (s.around.definition) {
    case token::kwdMessage:
      // A message that is not sourced leaves the switch and gets the general sentence at the end.
      if (!s.around.sourced) break;
      return "a sourced message (one whose identifier ends in 's') takes no route tag";
    case token::kwdStruct:
      return "a struct takes no route tag; only a message does";
    case token::kwdEnum:
      return "an enum takes no route tag; only a message does";
    default:
      break;
  }
  return "only a message takes a route tag";
}

std::optional<std::string> EnumWithoutBaseType(const Syntax& s) {
  if (s.found.Type != token::LBrace || !s.ExpectsOnly(token::validType)) return std::nullopt;
  return "an enum names the base type that carries it, as in 'enum Mode uint8 {'";
}

std::optional<std::string> HexLength(const Syntax& s) {
  if (s.found.Type != token::hexNumber || !s.ExpectsOnly(token::decNumber)) return std::nullopt;
  return "an array length is a decimal number";
}

std::optional<std::string> EmptyBody(const Syntax& s) {
  // The '{' just before tells an empty body from one that merely lacks its next entry.
  if (s.found.Type != token::RBrace || !s.ExpectsOnly(token::aname) || s.previous != token::LBrace) {
    return std::nullopt;
  }
  return "a struct, message or enum holds at least one entry";
}

std::optional<std::string> ArrayOfEnum(const Syntax& s) {
  // Struct accepted but enum refused marks the element type of an array; a plain field would
  // accept both.
  if (s.found.Type != token::kwdEnum || !s.Expects(token::kwdStruct) || s.Expects(token::kwdEnum)) {
    return std::nullopt;
  }
  return "an array holds base types or structs, not enums";
}

std::optional<std::string> NameStart(const Syntax& s) {
  if (!s.Expects(token::aname)) return std::nullopt;
  const bool number = s.found.Type == token::decNumber || s.found.Type == token::hexNumber;
  // The lexer gives a lone underscore as an invalid token, so it is matched by its text.
  const bool underscore = s.found.Type == token::INVALID && s.found.Lit == "_";
  if (!number && !underscore) return std::nullopt;
  return "a name starts with a letter, followed by letters, digits, '_', '-' or '/'";
}

// The first rule that has something to say is added to the message.
constexpr std::array<Hint, 15> kHints = {NoWideTypes,     CTypeName,          TypeBeforeName, LengthAfterType,
                                         Negative,        FieldOfDefinedType, NearWord,       DecimalIdentifier,
                                         MissingBrace,    TagWhereNoneGoes,   EnumWithoutBaseType,
                                         HexLength,       EmptyBody,          ArrayOfEnum,    NameStart};

Diagnostic ExplainSyntax(const parser::errors::Error& error, std::string_view text, const ast::Registries& defined,
                         token::Type previous) {
  const token::Token& found = error.ErrorToken;
  const Around around = Scan(text, found.Pos.Offset);
  // Comes first because the parser may stop one token late: in `} strct P {` it takes strct as the
  // route tag and stumbles over P. An ordinary "expected ..., found" text would then blame P.
  if (around.before1.Type == token::aname && around.before2.Type == token::RBrace &&
      around.definition == token::kwdMessage) {
    if (auto keyword = KeywordMeant(around.before1.Lit, &found, &around.after)) {
      return KeywordReadAsTag(SpanOf(around.before1), around.before1.Lit, around.before2, around.name, *keyword);
    }
  }
  Syntax s{found, {}, defined, previous, around};
  for (const std::string& name : error.ExpectedTokens) s.expected.push_back(token::TokMap().Type(name));

  Diagnostic d{Severity::kError, PlaceOf(found, text), "", {}};
  // The open comment and the byte order mark return early, since a list of expected tokens would
  // not help with either.
  if (found.Type == token::INVALID && !found.Lit.empty() && found.Lit[0] == '#') {
    d.text =
        "this comment is still open at the end of the input, which tavrelgen refuses; end the file with a line "
        "feed";
    return d;
  }
  if (found.Type == token::INVALID && util::DecodeRune(found.Lit).rune == 0xFEFF) {
    d.text = "found a byte order mark (U+FEFF), which tavrelgen refuses; save the file as UTF-8 without it";
    return d;
  }
  d.text = "expected " + diag::ExpectedPhrase(s.expected) + ", found " + diag::FoundPhrase(found);
  // The order of kHints decides when several rules fit. For uint64, NoWideTypes speaks before
  // NearWord could offer a similar word that means another type.
  for (Hint hint : kHints) {
    if (std::optional<std::string> more = hint(s)) {
      d.text += "; " + *more;
      break;
    }
  }
  return d;
}

// ---- failed checks ----

// The identifiers of an identifier as written (0x12s is 0x120 to 0x12f);
// only identifiers that converted reach here.
wire::Identifiers IdOf(std::string_view literal) {
  // `0x12s` loses its prefix, the s becomes 0, and 120 is read as 0x120, the first of its block. A
  // literal too large for stoul would throw, which is why unconverted ones must not come here.
  std::string digits(literal.substr(2));
  const bool sourced = !digits.empty() && digits.back() == 's';
  if (sourced) digits.back() = '0';
  return {digits.empty() ? 0 : static_cast<uint32_t>(std::stoul(digits, nullptr, 16)), sourced};
}

std::string Block(const wire::Identifiers& ids) {
  return wire::LowerHexId(ids.first) + " to " + wire::LowerHexId(ids.last());
}

// `f.at` is the identifier that was refused and `f.other` the one already taken. Because a sourced
// message owns a block, two identifiers can clash without being equal: 0x12s after 0x125 is told
// that 0x120 to 0x12f include 0x125, and the reverse order that 0x125 is one of that block.
Diagnostic IdClash(const ast::Fault& f, std::string_view text) {
  const std::string_view mine = Cut(text, f.at), theirs = Cut(text, f.other);
  const std::string other = Quoted(Cut(text, f.otherName));
  const wire::Identifiers a = IdOf(mine), b = IdOf(theirs);
  Diagnostic d{Severity::kError, f.at, "", {}};
  if (a.sourced && b.sourced) {
    d.text = "the identifiers " + Block(a) + " of this sourced message already belong to sourced message " + other;
  } else if (a.sourced) {
    d.text = "the identifiers " + Block(a) +
             " of this sourced message (the sending node goes in the last hexadecimal digit) include " +
             wire::LowerHexId(b.first) + ", the identifier of message " + other;
  } else if (b.sourced) {
    d.text = "identifier " + Quoted(mine) + " is one of the identifiers " + Block(b) + " of sourced message " + other;
  } else {
    d.text = "identifier " + Quoted(mine) + " is already the identifier of message " + other;
  }
  // The note turns on the earlier message alone: if it is sourced, the reader needs to know why
  // one written identifier takes up a whole block.
  d.notes.push_back(Note(f.other, b.sourced ? "sourced message " + other + " has identifier " + Quoted(theirs) +
                                                  " here: the sending node goes in its last hexadecimal digit, so it "
                                                  "owns " + std::to_string(wire::kSources) + " identifiers"
                                            : "message " + other + " has identifier " + Quoted(theirs) + " here"));
  return d;
}

// The place of a complete definition `keyword name {` after `after`.
std::optional<Span> DefinedLater(std::string_view text, token::Type keyword, std::string_view name, int64_t after) {
  // Slides a window of three tokens over the text. The third must be '{' or a base type, which
  // tells a definition from a mere use such as the field `p struct P`.
  parser::Lexer lexer(text);
  token::Token a = lexer.Scan(), b = lexer.Scan(), c = lexer.Scan();
  while (a.Type != token::TokenEOF) {
    if (a.Type == keyword && b.Type == token::aname && b.Lit == name && a.Pos.Offset > after &&
        (c.Type == token::LBrace || c.Type == token::validType)) {
      return Span{b.Pos.Offset, static_cast<int64_t>(b.Lit.size())};
    }
    a = b;
    b = c;
    c = lexer.Scan();
  }
  return std::nullopt;
}

template <class T>
std::vector<std::string_view> Names(const ast::NamedTable<T>& table) {
  std::vector<std::string_view> names;
  for (const auto& def : table.InOrder()) names.push_back(def->Name());
  return names;
}

Diagnostic Undefined(const ast::Fault& f, std::string_view text, const ast::Registries& defined) {
  const bool isStruct = f.kind == FaultKind::kStructUndefined;
  const std::string_view name = Cut(text, f.at);
  const std::string what = isStruct ? "struct" : "enum";
  Diagnostic d{Severity::kError, f.at, what + " " + Quoted(name) + " is not defined", {}};
  // The same name may exist as the other kind. That is tested first, because the cure is then to
  // change the keyword, not the name.
  const bool otherKind = isStruct ? defined.definedEnums.Find(name) != nullptr
                                  : defined.definedStructs.Find(name) != nullptr;
  if (otherKind) {
    const std::string kind = isStruct ? "enum" : "struct";
    d.text += "; " + Quoted(name) + " is " + WithArticle(kind) + ": write '" + kind + " " +
              std::string(name) + "'";
    return d;
  }
  // Searches only below the use; a definition above it would already be in the registries. A near
  // name is suggested only when this finds nothing.
  if (auto later = DefinedLater(text, isStruct ? token::kwdStruct : token::kwdEnum, name, f.at.offset)) {
    d.text += " before this field: " + WithArticle(what) + " must be defined above the messages that use it";
    d.notes.push_back(Note(*later, Quoted(name) + " is defined here"));
    return d;
  }
  const std::vector<std::string_view> known = isStruct ? Names(defined.definedStructs) : Names(defined.definedEnums);
  if (auto near = diag::Nearest(name, known)) d.text += "; did you mean " + Quoted(*near) + "?";
  return d;
}

Diagnostic RouteTag(const ast::Fault& f, std::string_view text) {
  const std::string_view tag = Cut(text, f.at);
  std::string tags;
  for (std::size_t i = 0; i < kTags.size(); ++i) {
    tags += (i == 0 ? "" : i + 1 == kTags.size() ? " or " : ", ") + std::string(kTags[i]);
  }
  Diagnostic d{Severity::kError, f.at, "unknown route tag " + Quoted(tag) + ": a route tag is " + tags, {}};
  // A near tag wins over a near keyword, since a tag is what the grammar allows in this place.
  if (auto near = diag::Nearest(tag, kTags)) {
    d.text += "; did you mean " + Quoted(*near) + "?";
  } else if (auto keyword = KeywordMeant(tag, nullptr, nullptr)) {
    const Around around = Scan(text, f.at.offset);
    // Here the fault lies on the tag itself, so the '}' is one token back; in ExplainSyntax the
    // tag is one back and the '}' two.
    if (around.before1.Type == token::RBrace && around.definition == token::kwdMessage) {
      return KeywordReadAsTag(f.at, tag, around.before1, around.name, *keyword);
    }
  }
  return d;
}

Diagnostic Length(const ast::Fault& f, std::string_view text) {
  const std::string_view length = Cut(text, f.at);
  if (f.kind == FaultKind::kLengthRange) {
    return {Severity::kError, f.at,
            "array length " + Quoted(length) +
                " is too large: the largest is 2147483647, and a message holds at most " +
                std::to_string(wire::kMaxPayload) + " bytes",
            {}};
  }
  // `008` gives index 2 and the advice to write 8. The 8 or 9 that made the literal fail ensures
  // that there is a digit other than 0; without one, substr would throw.
  const std::size_t digits = length.find_first_not_of('0');
  return {Severity::kError, f.at,
          "array length " + Quoted(length) +
              " starts with 0, which makes it octal, and 8 and 9 are no octal digits; write " +
              std::string(length.substr(digits)),
          {}};
}

// Maps each kind of fault to its text. What `f.other` points at depends on the kind: an earlier
// definition for a duplicate, but the field that passes the limit for a message that is too large.
Diagnostic Check(const ast::Fault& f, std::string_view text, const ast::Registries& defined) {
  const std::string name = Quoted(Cut(text, f.at));
  switch (f.kind) {
    case FaultKind::kIdNotUnique:
      return IdClash(f, text);
    case FaultKind::kMessageNotUnique:
      return {Severity::kError, f.at, "message " + name + " is already defined", {Note(f.other, "first defined here")}};
    case FaultKind::kEnumNotUnique:
      return {Severity::kError, f.at, "enum " + name + " is already defined", {Note(f.other, "first defined here")}};
    case FaultKind::kStructNotUnique:
      return {Severity::kError, f.at, "struct " + name + " is already defined", {Note(f.other, "first defined here")}};
    case FaultKind::kStructUndefined:
    case FaultKind::kEnumUndefined:
      return Undefined(f, text, defined);
    case FaultKind::kRouteTagUnknown:
      return RouteTag(f, text);
    case FaultKind::kIdSyntax:
      return {Severity::kError, f.at, "identifier " + name + " has no hexadecimal digits", {}};
    case FaultKind::kIdRange: {
      std::string shown = name;
      const std::string_view literal = Cut(text, f.at);
      // Shows the number that was really tested: `0x8000000s` stands for 0x80000000, which is just
      // over 0x7fffffff, although the written digits look smaller.
      if (literal.back() == 's') shown += " (" + std::string(literal.substr(0, literal.size() - 1)) + "0)";
      return {Severity::kError, f.at,
              "identifier " + shown +
                  " is too large: tavrelgen accepts at most 0x7fffffff, and a CAN identifier has at most 29 bits (" +
                  wire::LowerHexId(wire::kMaxExtendedId) + ")",
              {}};
    }
    case FaultKind::kLengthSyntax:
    case FaultKind::kLengthRange:
      return Length(f, text);
    case FaultKind::kMessageTooLarge:
      return {Severity::kError, f.at,
              "message " + name + " is " + std::to_string(f.value) + " bytes; a CAN FD frame holds at most " +
                  std::to_string(wire::kMaxPayload),
              {Note(f.other, "the payload passes " + std::to_string(wire::kMaxPayload) + " bytes at field " +
                                 Quoted(Cut(text, f.other)) + ", at offset " + std::to_string(f.offset))}};
  }
  // The switch has no default, so a compiler can warn about a kind left out; such a kind would end
  // here.
  return {Severity::kError, f.at, "check failed", {}};
}

}  // namespace

diag::Diagnostic ExplainParseError(const parser::errors::Error& error, std::string_view text,
                                   const ast::Registries& defined, token::Type previous) {
  // The recorded fault is tested first because it carries exact places. Only when neither field is
  // set is the error a plain syntax error, and `previous` matters on that route alone.
  if (error.Reason) return Check(*error.Reason, text, defined);
  if (error.Err) {
    // A check without a place: show tavrelgen's own words at its token.
    return {Severity::kError, PlaceOf(error.ErrorToken, text), error.Err->what(), {}};
  }
  return ExplainSyntax(error, text, defined, previous);
}

}  // namespace tavrel::cli
