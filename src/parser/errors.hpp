#pragma once
// Parse error reports: the record the parse engine throws for the first
// syntax error or failing reduce action, and its two text forms.
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "ast/fault.hpp"
#include "parser/token.hpp"
#include "util/failure.hpp"

namespace tavrel::parser::errors {

// The text form of a stack value that error recovery discarded.
using ErrorSymbol = std::string;

// what() is the one-line message, fixed when the record is made.
class Error : public util::Failure {
 public:
  Error(std::optional<util::Failure> err, token::Token errorToken, std::vector<ErrorSymbol> errorSymbols,
        std::vector<std::string> expectedTokens, int64_t stackTop, std::optional<ast::Fault> reason = std::nullopt);

  // "LINE:COL: error: " and the cause's text, or the expected terminals and
  // the token found. One line, no line feed.
  std::string message() const;
  // A multi-line dump for debugging.
  std::string String() const;

  std::optional<util::Failure> Err;  // the failing reduce action's error
  token::Token ErrorToken;           // the lookahead when the error was found
  std::vector<ErrorSymbol> ErrorSymbols;
  std::vector<std::string> ExpectedTokens;  // token names, ascending type
  int64_t StackTop;
  // For a failed schema check: where and why, beside the unchanged text.
  std::optional<ast::Fault> Reason;
  // The text ErrorToken's literal is a view of, when the parse owned it
  // (ParseDefinitions); otherwise the caller keeps it.
  std::shared_ptr<const std::string> Text;
};

// "expected ..." naming the alternatives; "unexpected additional tokens"
// for none.
std::string DescribeExpected(std::span<const std::string> names);
// The token found: its quoted literal, "end-of-file", or
// "unknown/invalid token %q".
std::string DescribeToken(const token::Token& tok);

}  // namespace tavrel::parser::errors
