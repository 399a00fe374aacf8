/*
 * Builds the texts of a parse error. Message composes the one-line form from the position and
 * either the cause or the expected tokens, with DescribeExpected and DescribeToken supplying the
 * wording. The constructor uses it for what(), and message() runs it again on the record's fields.
 * String() is an independent dump that leaves names and literals unquoted.
 */
#include "parser/errors.hpp"

#include <utility>

#include "util/quote.hpp"

namespace tavrel::parser::errors {
namespace {

// A letter of Latin-1, the first byte of a name read as one character.
bool IsLatin1Letter(unsigned char c) {
  // The gaps at 0xD7 and 0xF7 are the multiplication and division signs, which are no letters.
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == 0xAA || c == 0xB5 || c == 0xBA ||
         (c >= 0xC0 && c <= 0xD6) || (c >= 0xD8 && c <= 0xF6) || c >= 0xF8;
}

std::string Message(const std::optional<util::Failure>& err, const token::Token& tok,
                    const std::vector<std::string>& expected) {
  std::string text;
  if (const token::Sourcer* src = tok.Pos.source()) text = src->Source() + ":";
  text += std::to_string(tok.Pos.Line) + ":" + std::to_string(tok.Pos.Column) + ": error: ";
  // A failing action's own text replaces the list of expected tokens, which would not explain that
  // failure.
  if (err) return text + err->what();

  std::vector<std::string> shown;
  shown.reserve(expected.size());
  for (const std::string& name : expected) {
    // Names that start with a letter are shown bare and others, such as punctuation, quoted. An
    // empty name counts as no letter, which also keeps name[0] from being read.
    const bool letter = !name.empty() && IsLatin1Letter(static_cast<unsigned char>(name[0]));
    shown.push_back(letter ? name : util::Quote(name));
  }
  return text + DescribeExpected(shown) + "; got: " + DescribeToken(tok);
}

}  // namespace

Error::Error(std::optional<util::Failure> err, token::Token errorToken, std::vector<ErrorSymbol> errorSymbols,
             std::vector<std::string> expectedTokens, int64_t stackTop, std::optional<ast::Fault> reason)
    : util::Failure(Message(err, errorToken, expectedTokens)),
      Err(std::move(err)),
      ErrorToken(std::move(errorToken)),
      ErrorSymbols(std::move(errorSymbols)),
      ExpectedTokens(std::move(expectedTokens)),
      StackTop(stackTop),
      Reason(std::move(reason)) {}

std::string Error::message() const { return Message(Err, ErrorToken, ExpectedTokens); }

std::string Error::String() const {
  std::string text = "Error";
  if (Err) text += std::string("  ") + Err->what();
  text += "\n";
  text += "Token: type=" + std::to_string(ErrorToken.Type) + ", lit=" + std::string(ErrorToken.Lit) + "\n";
  text += "Pos: offset=" + std::to_string(ErrorToken.Pos.Offset) + ", line=" + std::to_string(ErrorToken.Pos.Line) +
          ", column=" + std::to_string(ErrorToken.Pos.Column) + "\n";
  text += "Expected one of: ";
  for (const std::string& name : ExpectedTokens) text += name + " ";
  text += "ErrorSymbol:\n";
  for (const ErrorSymbol& sym : ErrorSymbols) text += sym + "\n";
  return text;
}

std::string DescribeExpected(std::span<const std::string> names) {
  switch (names.size()) {
    case 0:
      return "unexpected additional tokens";
    case 1:
      return "expected " + names[0];
    case 2:
      return "expected either " + names[0] + " or " + names[1];
    case 3:
      return "expected one of " + names[0] + ", " + names[1] + " or " + names[2];
    default:
      break;
  }
  std::string text = "expected one of ";
  // Stops before the last name, which follows "or". Four names give "a, b, c, or d", with a comma
  // before "or" that the form for three names lacks.
  for (std::size_t i = 0; i + 1 < names.size(); ++i) text += names[i] + ", ";
  return text + "or " + names.back();
}

std::string DescribeToken(const token::Token& tok) {
  switch (tok.Type) {
    case token::INVALID:
      return "unknown/invalid token " + util::Quote(tok.Lit);
    case token::TokenEOF:
      return "end-of-file";
    default:
      return util::Quote(tok.Lit);
  }
}

}  // namespace tavrel::parser::errors
