// Parse error records and their texts.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "parser/errors.hpp"
#include "parser/token.hpp"
#include "util/failure.hpp"

namespace {

namespace token = tavrel::parser::token;
using tavrel::parser::errors::DescribeExpected;
using tavrel::parser::errors::DescribeToken;
using tavrel::parser::errors::Error;
using tavrel::util::Failure;

// The null fourth member of Pos means the position has no source context, so the texts below start
// with line:column and no file name. Lit is taken as a view, not a copy, so the text passed in
// must outlive the token; the string literals used here do.
token::Token Tok(token::Type type, std::string_view lit, int64_t offset, int64_t line, int64_t column) {
  token::Token t;
  t.Type = type;
  t.Lit = lit;
  t.Pos = {offset, line, column, nullptr};
  return t;
}

TEST(DescribeExpected, NamesTheAlternatives) {
  const std::vector<std::string> names = {"\xe2\x90\x9a", "kwdStruct", "aname", "kwdMessage", "kwdEnum"};
  // Entry n is the text for the first n names, so this table needs one entry more than names has.
  // The comma before "or" appears from four names on: three give "a, b or c", four give "a, b, c,
  // or d".
  const char* want[] = {
      "unexpected additional tokens",
      "expected \xe2\x90\x9a",
      "expected either \xe2\x90\x9a or kwdStruct",
      "expected one of \xe2\x90\x9a, kwdStruct or aname",
      "expected one of \xe2\x90\x9a, kwdStruct, aname, or kwdMessage",
      "expected one of \xe2\x90\x9a, kwdStruct, aname, kwdMessage, or kwdEnum",
  };
  for (std::size_t n = 0; n <= names.size(); ++n) {
    EXPECT_EQ(DescribeExpected(std::span(names).first(n)), want[n]) << n;
  }
}

TEST(DescribeToken, QuotesTheLiteral) {
  EXPECT_EQ(DescribeToken(Tok(3, "Speed", 0, 1, 1)), "\"Speed\"");
  EXPECT_EQ(DescribeToken(Tok(5, "}", 0, 1, 1)), "\"}\"");
  EXPECT_EQ(DescribeToken(Tok(token::TokenEOF, "", 0, 1, 1)), "end-of-file");
  EXPECT_EQ(DescribeToken(Tok(token::INVALID, "\"", 0, 1, 1)), "unknown/invalid token \"\\\"\"");
  EXPECT_EQ(DescribeToken(Tok(token::INVALID, "# a\tb", 0, 1, 1)), "unknown/invalid token \"# a\\tb\"");
}

// Names whose first byte, read as a Latin-1 character, is no letter are
// quoted in the message; the dump shows every name as it is.
TEST(Error, QuotesExpectedNamesThatDoNotStartWithALatin1Letter) {
  // The rule looks at a single byte, not at a decoded character. "\xc3\x97" is the UTF-8 form of
  // the multiplication sign, yet it stays bare because 0xC3 alone is a letter in Latin-1, while
  // the lone byte 0xD7 is that sign itself and gets quoted and escaped.
  const struct {
    std::string name;
    std::string shown;
  } cases[] = {
      {"aname", "aname"},
      {"Zed", "Zed"},
      {"{", "\"{\""},
      {"]", "\"]\""},
      {"_x", "\"_x\""},
      {"9", "\"9\""},
      {"\xe2\x90\x9a", "\xe2\x90\x9a"},  // 0xE2 is a Latin-1 letter
      {"\xc3\x97", "\xc3\x97"},          // 0xC3 too, whatever follows
      {"\xaa", "\xaa"},
      {"\xb5", "\xb5"},
      {"\xba", "\xba"},
      {"\xd7", "\"\\xd7\""},
      {"\xf7", "\"\\xf7\""},
      {"\xa9", "\"\\xa9\""},
      {"\xff", "\xff"},
  };
  for (const auto& c : cases) {
    const Error e(std::nullopt, Tok(3, "x", 0, 1, 1), {}, {c.name}, 0);
    EXPECT_EQ(e.message(), "1:1: error: expected " + c.shown + "; got: \"x\"") << c.shown;
  }
}

TEST(Error, CauseReplacesTheExpectedTokens) {
  // With a cause set, the one-line message leaves out both the expected names and the "got" part,
  // but String() still lists the names after the cause.
  const Error e(Failure("message name M is not unique"), Tok(7, "message", 80, 7, 3), {},
                {"\xe2\x90\x9a", "kwdStruct", "kwdMessage", "kwdEnum"}, 2);
  EXPECT_EQ(e.message(), "7:3: error: message name M is not unique");
  EXPECT_STREQ(e.what(), "7:3: error: message name M is not unique");
  EXPECT_EQ(e.String(),
            "Error  message name M is not unique\n"
            "Token: type=7, lit=message\n"
            "Pos: offset=80, line=7, column=3\n"
            "Expected one of: \xe2\x90\x9a kwdStruct kwdMessage kwdEnum ErrorSymbol:\n");
}

TEST(Error, DumpOfASyntaxError) {
  // The message escapes the stray byte as \xff, whereas the dump writes it raw. The strings of the
  // third argument follow ErrorSymbol in the dump, one per line.
  const Error e(std::nullopt, Tok(token::INVALID, "\xff", 13, 1, 14), {"Pos(offset=0, line=1, column=1)", "<nil>"},
                {"validType"}, 19);
  EXPECT_EQ(e.message(), "1:14: error: expected validType; got: unknown/invalid token \"\\xff\"");
  EXPECT_EQ(e.String(),
            "Error\n"
            "Token: type=0, lit=\xff\n"
            "Pos: offset=13, line=1, column=14\n"
            "Expected one of: validType ErrorSymbol:\n"
            "Pos(offset=0, line=1, column=1)\n"
            "<nil>\n");
  // An empty list of expected names gives the "unexpected additional tokens" wording, and the dump
  // then has nothing between its two labels.
  const Error none(std::nullopt, Tok(token::TokenEOF, "", 0, 1, 1), {}, {}, 1);
  EXPECT_EQ(none.message(), "1:1: error: unexpected additional tokens; got: end-of-file");
  EXPECT_EQ(none.String(),
            "Error\n"
            "Token: type=1, lit=\n"
            "Pos: offset=0, line=1, column=1\n"
            "Expected one of: ErrorSymbol:\n");
}

}  // namespace
