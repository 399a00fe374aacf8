/*
 * Checks a token's type table, printed position, equality and literal conversions against fixed
 * expectations. No lexer runs: each token is built directly from a type number, a literal and a
 * position, so a failure points at the token code itself. The larger tests walk tables of cases
 * and stream the literal or a label into the failure message to show which row broke. The type
 * numbers used as bare literals come from the order that the first test pins: 3 is aname, 6 is
 * validType and 12 is decNumber.
 */
#include "parser/token.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <string>

namespace tavrel::parser::token {
namespace {

// Joining the names with a bar lets one comparison catch a changed order, spelling or count. There
// are 14 names, so the valid types run from 0 to 13.
TEST(TokenMap, NamesInTypeOrder) {
  std::string names;
  for (Type t = 0; t < kNumTypes; ++t) names += TokMap().Id(t) + "|";
  EXPECT_EQ(names,
            "INVALID|\xE2\x90\x9A|kwdStruct|aname|{|}|validType|kwdMessage|"
            "hexMessageId|hexNumber|kwdEnum|[|decNumber|]|");
  // The way back from name to number holds only while all names differ; two types sharing a name
  // could not both pass.
  for (Type t = 0; t < kNumTypes; ++t) {
    EXPECT_EQ(TokMap().Type(TokMap().Id(t)), t) << TokMap().Id(t);
  }
}

TEST(TokenMap, UnknownTypesAndNames) {
  // 14 is the first number past the table, and -1 lies below it; both ends must give the fallback
  // name instead of reading outside the table.
  for (Type t : {Type{14}, Type{15}, Type{1000}, Type{-1}}) {
    EXPECT_EQ(TokMap().Id(t), "unknown") << t;
  }
  // The lookup is case-sensitive, as "kwdstruct" shows. "unknown" is just the fallback text of Id
  // and no entry, so feeding it back gives INVALID.
  for (const char* name : {"error", "kwdstruct", "", "EOF", "unknown"}) {
    EXPECT_EQ(TokMap().Type(name), INVALID) << name;
  }
}

// The smallest context that supplies a source name, for the printing test below.
class FileName : public Sourcer {
 public:
  std::string Source() const override { return "dir/a.tavrel"; }
};

TEST(Pos, PrintsWithAndWithoutSource) {
  Token t;
  // The braces fill offset, line, column and context, in that order.
  t.Pos = {0, 1, 1, nullptr};
  EXPECT_EQ(t.String(), "Pos(offset=0, line=1, column=1)");
  t.Pos = {1234567890123, 42, 7, nullptr};
  EXPECT_EQ(t.String(), "Pos(offset=1234567890123, line=42, column=7)");

  // A context that is no Sourcer adds nothing.
  t.Pos.Context = std::make_shared<Context>();
  EXPECT_EQ(t.Pos.source(), nullptr);
  EXPECT_EQ(t.String(), "Pos(offset=1234567890123, line=42, column=7)");

  // With a source the form changes to source:line:column and the offset is no longer printed.
  t.Pos = {0, 1, 1, std::make_shared<FileName>()};
  EXPECT_EQ(t.String(), "dir/a.tavrel:1:1");
  EXPECT_EQ(t.Pos.String(), "dir/a.tavrel:1:1");
}

TEST(Token, Equals) {
  const std::string a = "Speed";
  const std::string b = "Speed";  // a different buffer, same bytes
  // Not const, so that &speed in the table is a plain Token pointer and differs in type from the
  // const pointer in the row before it.
  Token speed{3, a, {}};
  const Token same{3, b, {10, 2, 4, nullptr}};
  const Token lower{3, "speed", {}};
  const Token otherType{6, b, {}};
  // Typed on purpose: the std::any then holds a null const Token pointer, which a bare nullptr
  // would not give.
  const Token* nullToken = nullptr;

  struct Case {
    const char* what;
    std::any other;
    bool equal;
  };
  const Case cases[] = {
      {"equal copy elsewhere", same, true},
      {"pointer to an equal token", &same, true},
      {"itself by const pointer", static_cast<const Token*>(&speed), true},
      {"itself by pointer", &speed, true},
      {"other case", lower, false},
      {"other type", otherType, false},
      {"pointer to another", &lower, false},
      {"null pointer", nullToken, false},
      {"the literal as a string", std::string("Speed"), false},
      {"the type number", Type{3}, false},
      {"nothing", std::any(), false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(speed.Equals(c.other), c.equal) << c.what;
  }
}

// Turns an error into text, with "<nil>" for none, so that a table row can state success and
// failure alike as one string.
std::string show(const Err& err) { return err ? *err : "<nil>"; }

TEST(Token, ValueAccessors) {
  struct IntCase {
    const char* lit;
    int64_t v64;
    const char* err;  // for both
    int32_t v32;
  };
  // The 32-bit value is the low half of the 64-bit one: 4294967297 is 2^32 + 1 and gives 1, and
  // 2147483648 is 2^31 and gives the smallest int32_t. On an error the two differ: out of range,
  // the 64-bit value stays at the nearest limit while the 32-bit one is 0. The row of twenty nines
  // ending in x shows that overflow is reported before the bad character is.
  const IntCase ints[] = {
      {"0", 0, "<nil>", 0},
      {"007", 7, "<nil>", 7},
      {"-42", -42, "<nil>", -42},
      {"+42", 42, "<nil>", 42},
      {"4294967297", 4294967297, "<nil>", 1},  // low 32 bits
      {"2147483648", 2147483648, "<nil>", -2147483647 - 1},
      {"9223372036854775807", std::numeric_limits<int64_t>::max(), "<nil>", -1},
      {"-9223372036854775808", std::numeric_limits<int64_t>::min(), "<nil>", 0},
      {"9223372036854775808", std::numeric_limits<int64_t>::max(),
       "strconv.ParseInt: parsing \"9223372036854775808\": value out of range", 0},
      {"-9223372036854775809", std::numeric_limits<int64_t>::min(),
       "strconv.ParseInt: parsing \"-9223372036854775809\": value out of range", 0},
      {"99999999999999999999x", std::numeric_limits<int64_t>::max(),
       "strconv.ParseInt: parsing \"99999999999999999999x\": value out of range", 0},
      {"0x10", 0, "strconv.ParseInt: parsing \"0x10\": invalid syntax", 0},
      {"1_000", 0, "strconv.ParseInt: parsing \"1_000\": invalid syntax", 0},
      {"", 0, "strconv.ParseInt: parsing \"\": invalid syntax", 0},
      {"-", 0, "strconv.ParseInt: parsing \"-\": invalid syntax", 0},
      {" 1", 0, "strconv.ParseInt: parsing \" 1\": invalid syntax", 0},
  };
  for (const IntCase& c : ints) {
    const Token t{12, c.lit, {}};
    const auto [v64, e64] = t.Int64Value();
    EXPECT_EQ(v64, c.v64) << c.lit;
    EXPECT_EQ(show(e64), c.err) << c.lit;
    const auto [v32, e32] = t.Int32Value();
    EXPECT_EQ(v32, c.v32) << c.lit;
    EXPECT_EQ(show(e32), c.err) << c.lit;
  }

  const double inf = std::numeric_limits<double>::infinity();
  // Each width has its own error because a literal can fit a double and still be too large for a
  // float, as 1e39 is.
  struct FloatCase {
    const char* lit;
    double v64;
    const char* err64;
    float v32;
    const char* err32;
  };
  // Out of range gives a signed infinity as a double but 0 as a float. A hexadecimal literal needs
  // its p exponent: 0x1.8p1 is 1.5 times 2, so 3, while 0x1.8 alone is a syntax error. Underscores
  // may stand between digits, unlike in the integer table, but not at the end. The comparisons are
  // exact, so 0.1 must come out as the nearest value of each width.
  const FloatCase floats[] = {
      {"1.5", 1.5, "<nil>", 1.5f, "<nil>"},
      {"-.25e1", -2.5, "<nil>", -2.5f, "<nil>"},
      {"1e-400", 0, "<nil>", 0, "<nil>"},  // underflow is no error
      {"0x1.8p1", 3, "<nil>", 3, "<nil>"},
      {"0x_1p0", 1, "<nil>", 1, "<nil>"},
      {"1e-46", 1e-46, "<nil>", 0, "<nil>"},  // too small for a float
      {"1_0.5", 10.5, "<nil>", 10.5f, "<nil>"},
      {"+Inf", inf, "<nil>", float(inf), "<nil>"},
      {"-infinity", -inf, "<nil>", -float(inf), "<nil>"},
      {"0.1", 0.1, "<nil>", 0.1f, "<nil>"},
      {"1e39", 1e39, "<nil>", 0,
       "strconv.ParseFloat: parsing \"1e39\": value out of range"},
      {"-1e400", -inf,
       "strconv.ParseFloat: parsing \"-1e400\": value out of range", 0,
       "strconv.ParseFloat: parsing \"-1e400\": value out of range"},
      {"0x1p", 0, "strconv.ParseFloat: parsing \"0x1p\": invalid syntax", 0,
       "strconv.ParseFloat: parsing \"0x1p\": invalid syntax"},
      {"0x1.8", 0, "strconv.ParseFloat: parsing \"0x1.8\": invalid syntax", 0,
       "strconv.ParseFloat: parsing \"0x1.8\": invalid syntax"},
      {"1_", 0, "strconv.ParseFloat: parsing \"1_\": invalid syntax", 0,
       "strconv.ParseFloat: parsing \"1_\": invalid syntax"},
      {"+nan", 0, "strconv.ParseFloat: parsing \"+nan\": invalid syntax", 0,
       "strconv.ParseFloat: parsing \"+nan\": invalid syntax"},
      {"infinit", 0, "strconv.ParseFloat: parsing \"infinit\": invalid syntax",
       0, "strconv.ParseFloat: parsing \"infinit\": invalid syntax"},
      {"1.5x", 0, "strconv.ParseFloat: parsing \"1.5x\": invalid syntax", 0,
       "strconv.ParseFloat: parsing \"1.5x\": invalid syntax"},
      {"", 0, "strconv.ParseFloat: parsing \"\": invalid syntax", 0,
       "strconv.ParseFloat: parsing \"\": invalid syntax"},
  };
  for (const FloatCase& c : floats) {
    const Token t{12, c.lit, {}};
    const auto [v64, e64] = t.Float64Value();
    EXPECT_EQ(v64, c.v64) << c.lit;
    EXPECT_EQ(show(e64), c.err64) << c.lit;
    const auto [v32, e32] = t.Float32Value();
    EXPECT_EQ(v32, c.v32) << c.lit;
    EXPECT_EQ(show(e32), c.err32) << c.lit;
  }
  // NaN is unequal even to itself, so it cannot be a row of the table above.
  EXPECT_TRUE(std::isnan(Token{12, "NaN", {}}.Float64Value().first));

  struct RuneCase {
    std::string_view lit;
    char32_t rune;
    const char* err;
  };
  // Just the first rune is decoded, so the "!" after the three-byte sequence is ignored. U+FFFD
  // doubles as the failure result, which is why a literal that really contains it is reported as
  // invalid too.
  const RuneCase runes[] = {
      {"a", U'a', "<nil>"},
      {"\xE2\x82\xAC!", U'\u20AC', "<nil>"},
      {"", 0xFFFD, "Invalid rune"},
      {"\xFF", 0xFFFD, "Invalid rune"},
      {"\xEF\xBF\xBD", 0xFFFD, "Invalid rune"},  // a real U+FFFD
  };
  for (const RuneCase& c : runes) {
    const auto [r, err] = Token{3, c.lit, {}}.UTF8Rune();
    EXPECT_EQ(r, c.rune) << c.lit;
    EXPECT_EQ(show(err), c.err) << c.lit;
  }

  // The literal is four bytes, quotes included. IDValue returns it unchanged, while the other two
  // return the two bytes between the quotes.
  const Token quoted{3, "\"ab\"", {}};
  EXPECT_EQ(quoted.IDValue(), "\"ab\"");
  EXPECT_EQ(quoted.StringValue(), "ab");
  EXPECT_EQ(quoted.CharLiteralValue(), "ab");
}

}  // namespace
}  // namespace tavrel::parser::token
