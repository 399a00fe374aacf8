// Tokens in the words of a user, for every state that can report a
// syntax error (the expected sets of the grammar's tables) and for the
// tokens found.
#include "diag/tokennames.hpp"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "parser/lrtables.hpp"

namespace tavrel::diag {
namespace {

namespace token = parser::token;

// Turns each row of the parser's action table into a phrase, so a grammar change that yields a new
// set of expected tokens fails here until its wording is listed.
TEST(TokenNames, EveryExpectedSetOfTheGrammar) {
  std::set<std::string> phrases;
  for (const parser::ActionRow& row : parser::actionTab) {
    std::vector<token::Type> types;
    // The column index is the token type, and a set entry means the parser accepts that token in
    // this state.
    for (std::size_t t = 0; t < row.size(); ++t) {
      if (row[t]) types.push_back(static_cast<token::Type>(t));
    }
    // States that expect the same tokens give the same phrase, and the set keeps it once.
    phrases.insert(ExpectedPhrase(types));
  }
  // Equality holds both ways: an unlisted phrase fails, and so does a listed one that no state
  // produces any more.
  EXPECT_EQ(phrases, (std::set<std::string>{
                         "'struct', 'message' or 'enum'",
                         "'struct', 'message', 'enum' or end of input",
                         "'struct', a route tag (LEFT or RIGHT), 'message', 'enum' or end of input",
                         "a name",
                         "'{'",
                         "a message identifier (hexadecimal, such as 0x100 or 0x10s)",
                         "a base type",
                         "a name or '}'",
                         "'struct', a base type, 'enum' or '['",
                         "a number",
                         "a decimal number",
                         "']'",
                         "'struct' or a base type",
                         "end of input",
                     }));
}

// For INVALID tokens the wording depends on the literal's bytes, not on the type: "_" is just
// quoted, while "\xFF" is named as a byte. The NUL case builds its string by length, because a
// plain "\0" literal would convert to an empty string.
TEST(TokenNames, FoundTokens) {
  struct Case {
    token::Type type;
    std::string lit;
    std::string want;
  };
  for (const Case& c : std::vector<Case>{
           {token::aname, "mesage", "'mesage'"},
           {token::RBrace, "}", "'}'"},
           {token::TokenEOF, "", "end of input"},
           {token::INVALID, "_", "'_'"},
           {token::INVALID, "\xEF\xBB\xBF", "a byte order mark (U+FEFF)"},
           {token::INVALID, "\xFF", "the byte 0xFF, which is not UTF-8"},
           {token::INVALID, std::string(1, '\0'), "the character U+0000"},
           {token::INVALID, "\xC3\xA9", "'\xC3\xA9' (U+00E9)"},
           {token::INVALID, "# note", "a comment that no line feed ends"},
       }) {
    token::Token tok;
    tok.Type = c.type;
    tok.Lit = c.lit;
    EXPECT_EQ(FoundPhrase(tok), c.want) << c.lit;
  }
}

}  // namespace
}  // namespace tavrel::diag
