// The parse engine end to end: lexer, tables, reduce actions and schema
// checks, with every error line compared whole.
#include <gtest/gtest.h>

#include <memory>
#include <span>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "ast/tavrel.hpp"
#include "parser/errors.hpp"
#include "parser/lexer.hpp"
#include "parser/parser.hpp"
#include "parser/productionstable.hpp"

namespace {

using tavrel::ast::ArrayType;
using tavrel::ast::BaseType;
using tavrel::ast::EnumElement;
using tavrel::ast::StructElement;
using tavrel::ast::StructRef;
using tavrel::parser::Attrib;
using tavrel::parser::Lexer;
using tavrel::parser::Parser;
using tavrel::parser::ParseDefinitions;
using tavrel::parser::errors::Error;

// The error line of a failing parse, or "accepted".
std::string ErrorLine(const std::string& text) {
  // Exceptions of other types are not caught here, so they end the calling test as a failure
  // instead of becoming a line to compare. The parsed schema is dropped: this helper serves the
  // tables of failing texts, and "accepted" matches none of their wanted lines.
  try {
    ParseDefinitions(text);
  } catch (const Error& e) {
    // Checked on every failing parse that goes through this helper, so code catching
    // std::exception reads the same text as code that knows Error.
    EXPECT_EQ(e.message(), e.what());
    return e.message();
  }
  return "accepted";
}

// One text that uses every kind of field and both forms of message id, followed down to sizes.
// ASSERT guards each lookup, count or get_if whose result is used afterwards, because EXPECT would
// carry on into a null pointer or a missing element.
TEST(Parse, BuildsTheSchemaOfAWorkedExample) {
  const auto root = ParseDefinitions(R"(struct Point {
  x int16
  y int16
}

enum Mode uint8 {
  Idle 0
  Run 1
  Fault 0x10
}

message Status 0x120s {
  mode enum Mode
  temperature int16
  corners [2] struct Point
  flags [3] bool
}

message Command 0x200 {
  target struct Point
  speed uint16
} LEFT
)");
  ASSERT_EQ(root.Structs.InOrder().size(), 1u);
  const StructRef point = root.Structs.Find("Point");
  ASSERT_NE(point, nullptr);
  ASSERT_EQ(point->Elements.size(), 2u);
  EXPECT_EQ(point->Elements[1].Name(), "y");
  EXPECT_EQ(point->Elements[1].Kind(), "int16");
  // Two int16 members of 2 bytes each, with no padding.
  EXPECT_EQ(point->Size(), 4);

  ASSERT_EQ(root.Enums.InOrder().size(), 1u);
  const auto mode = root.Enums.Find("Mode");
  ASSERT_NE(mode, nullptr);
  EXPECT_EQ(mode->ValidType, tavrel::wire::BaseKind::kUint8);
  ASSERT_EQ(mode->Elements.size(), 3u);
  const std::pair<std::string, std::string> values[] = {{"Idle", "0"}, {"Run", "1"}, {"Fault", "0x10"}};
  for (std::size_t i = 0; i < 3; ++i) {
    EXPECT_EQ(mode->Elements[i].Name, values[i].first);
    // Values stay as written: "0x10" is compared as text and not as 16.
    EXPECT_EQ(mode->Elements[i].Value, values[i].second);
  }

  ASSERT_EQ(root.Messages.size(), 2u);
  const auto& status = root.Messages[0];
  EXPECT_EQ(status.Name, "Status");
  EXPECT_EQ(status.MessageID, 0x1200u);  // the s becomes the digit 0
  EXPECT_TRUE(status.NodeIDinMessageID);
  EXPECT_EQ(status.RouteTag, "");
  ASSERT_EQ(status.Elements.size(), 4u);
  const auto* modeField = std::get_if<EnumElement>(&status.Elements[0]);
  ASSERT_NE(modeField, nullptr);
  EXPECT_EQ(modeField->Name(), "mode");
  // The field itself names only the enum; its carrier type comes from the definition of Mode,
  // which therefore has to stand earlier in the text.
  EXPECT_EQ(modeField->ValidType(), tavrel::wire::BaseKind::kUint8);
  const auto* temperature = std::get_if<BaseType>(&status.Elements[1]);
  ASSERT_NE(temperature, nullptr);
  EXPECT_EQ(temperature->Kind(), "int16");
  const auto* corners = std::get_if<ArrayType>(&status.Elements[2]);
  ASSERT_NE(corners, nullptr);
  EXPECT_EQ(corners->Length, 2);
  ASSERT_TRUE(std::holds_alternative<StructRef>(corners->MyContentKind));
  EXPECT_EQ(std::get<StructRef>(corners->MyContentKind)->Name(), "Point");
  const auto* flags = std::get_if<ArrayType>(&status.Elements[3]);
  ASSERT_NE(flags, nullptr);
  EXPECT_EQ(flags->Length, 3);
  ASSERT_TRUE(std::holds_alternative<tavrel::wire::BaseKind>(flags->MyContentKind));
  EXPECT_EQ(std::get<tavrel::wire::BaseKind>(flags->MyContentKind), tavrel::wire::BaseKind::kBool);
  const std::int64_t statusSizes[] = {1, 2, 8, 3};
  // The enum field takes its uint8 carrier's 1 byte, the int16 takes 2, two Points of 4 bytes take
  // 8 and three bools take 3. Their sum is the 14 expected of the whole message.
  for (std::size_t i = 0; i < 4; ++i) EXPECT_EQ(tavrel::ast::Size(status.Elements[i]), statusSizes[i]) << i;
  EXPECT_EQ(status.Size(), 14);

  const auto& command = root.Messages[1];
  EXPECT_EQ(command.Name, "Command");
  EXPECT_EQ(command.MessageID, 0x200u);
  EXPECT_FALSE(command.NodeIDinMessageID);
  EXPECT_EQ(command.RouteTag, "LEFT");
  ASSERT_EQ(command.Elements.size(), 2u);
  const auto* target = std::get_if<StructElement>(&command.Elements[0]);
  ASSERT_NE(target, nullptr);
  // For a struct field Kind gives the name of the struct, where a base type field gives the type
  // word.
  EXPECT_EQ(target->Kind(), "Point");
  EXPECT_EQ(tavrel::ast::Size(command.Elements[0]), 4);
  EXPECT_EQ(std::get<BaseType>(command.Elements[1]).Kind(), "uint16");
  EXPECT_EQ(command.Size(), 6);
}

// The productions reduced during a parse, in order, recorded by wrapping
// every real reduce action.
std::vector<int>* gReduced = nullptr;

// The production number is a template parameter because a reduce action receives only the symbols
// and the context, neither of which tells it which production is running. Each P thus gets a
// function of its own.
template <std::size_t P>
tavrel::parser::Value Recording(std::span<const tavrel::parser::Value> X, tavrel::parser::Values& context) {
  // Noted before the real action runs, so a production whose check throws would still be in the
  // list. gReduced has to point at a vector by then; there is no test for null.
  gReduced->push_back(static_cast<int>(P));
  // Goes to the global table and not to the recording copy, whose entry P is this very function
  // and would call itself without end.
  return tavrel::parser::productionTable[P].ReduceFunc(X, context);
}

// Works on a copy, so the parsers of the other tests keep the plain actions. The fold expression
// below replaces ReduceFunc for each P and leaves the rest of the entry as it was.
template <std::size_t... P>
tavrel::parser::ProdTab RecordingTable(std::index_sequence<P...>) {
  tavrel::parser::ProdTab table = tavrel::parser::productionTable;
  ((table[P].ReduceFunc = &Recording<P>), ...);
  return table;
}

// The numbers are places in productionTable, so reordering the grammar changes them. In the third
// case 9 takes the struct's first member, 10 the next one and 8 the whole struct; 2 starts the
// definition list with it. Then 18, 20, 22 and 19 take the four fields, 11 the message, 5 appends
// it to the list and 1 finishes the schema.
TEST(Parse, ReducesInReverseRightmostDerivationOrder) {
  const tavrel::parser::ProdTab table =
      RecordingTable(std::make_index_sequence<tavrel::parser::kNumProductions>());
  const struct {
    std::string text;
    std::vector<int> reduced;
  } cases[] = {
      {"struct A { x bool }", {9, 8, 2, 1}},
      {"enum E uint8 { a 1 b 0x2 } message M 0x1 { a enum E b [2] bool } LEFT",
       {25, 28, 24, 4, 16, 22, 13, 5, 1}},
      {"struct P { x int8 y int8 } message M 0x1s { a [2] struct P b struct P c [1] uint8 d bool }",
       {9, 10, 8, 2, 18, 20, 22, 19, 11, 5, 1}},
  };
  for (const auto& c : cases) {
    std::vector<int> reduced;
    // Each case records into a fresh vector that dies with the iteration, so the pointer is set
    // again before every parse and cleared after the loop.
    gReduced = &reduced;
    Parser parser(table);
    Lexer lexer(c.text);
    const Attrib result = parser.Parse(lexer);
    EXPECT_EQ(reduced, c.reduced) << c.text;
    EXPECT_TRUE(std::holds_alternative<tavrel::ast::Tavrel>(result)) << c.text;
  }
  gReduced = nullptr;
}

// The phrase of every state in which a syntax error can be detected.
constexpr const char* kStart = "expected one of kwdStruct, kwdMessage or kwdEnum";
// The escaped bytes are the UTF-8 form of one character, U+241A, which stands for the end of the
// input: once a definition is complete the text may stop. The wording depends on the number of
// tokens: two read "either A or B", three "one of A, B or C", and from four on a comma also
// precedes the "or".
constexpr const char* kAfterDefinition = "expected one of \xe2\x90\x9a, kwdStruct, kwdMessage, or kwdEnum";
// A message whose id is a plain hexNumber may be followed by a route tag, hence the extra aname.
// After an id with the s suffix no tag is allowed and kAfterDefinition applies.
constexpr const char* kAfterHexMessage = "expected one of \xe2\x90\x9a, kwdStruct, aname, kwdMessage, or kwdEnum";
constexpr const char* kName = "expected aname";
constexpr const char* kBrace = "expected \"{\"";
constexpr const char* kIdentifier = "expected either hexMessageId or hexNumber";
// Used for struct members as well as for an enum's carrier: a member can only be a base type, so
// structs do not nest.
constexpr const char* kType = "expected validType";
constexpr const char* kNextElement = "expected either aname or \"}\"";
constexpr const char* kFieldKind = "expected one of kwdStruct, validType, kwdEnum, or \"[\"";
constexpr const char* kValue = "expected either hexNumber or decNumber";
constexpr const char* kLength = "expected decNumber";
constexpr const char* kCloseBracket = "expected \"]\"";
// Narrower than kFieldKind: the entries of an array cannot be enums or further arrays.
constexpr const char* kEntryKind = "expected either kwdStruct or validType";

// Each input is a prefix that leaves the parser in the state, a blank and
// one token the state has no action for (nothing: end of input).
TEST(Parse, ReportsTheExpectedTokensOfEveryStateThatCanFail) {
  // Rows that leave out the last two values use "]" as the bad token. States 46 and 57 are waiting
  // for exactly that token, so they need another one. An empty bad token leaves only the blank
  // after the prefix, and the error is then the end of the input.
  const struct {
    int state;
    std::string prefix;
    const char* phrase;
    std::string bad = "]";
    std::string got = "\"]\"";
  } cases[] = {
      {0, "", kStart, "", "end-of-file"},
      {6, "struct", kName, "{", "\"{\""},
      {7, "message", kName, "0x1", "\"0x1\""},
      {8, "enum", kName},
      {12, "struct A", kBrace, ";", "unknown/invalid token \";\""},
      {13, "message M", kIdentifier, "12", "\"12\""},
      {14, "enum E", kType, "int64", "\"int64\""},
      {15, "struct A {", kName, "}", "\"}\""},
      {16, "message M 0x1s", kBrace},
      {17, "message M 0x1", kBrace},
      {18, "enum E uint8", kBrace},
      {19, "struct A { x", kType, "", "end-of-file"},
      {21, "message M 0x1s {", kName, "}", "\"}\""},
      {22, "message M 0x1 {", kName},
      {23, "enum E uint8 {", kName},
      {24, "struct A { x bool", kNextElement},
      {25, "struct A { x bool y", kType},
      {26, "struct A { x bool }", kAfterDefinition, "R", "\"R\""},
      {27, "message M 0x1 { a", kFieldKind, "x", "\"x\""},
      {30, "enum E uint8 { a", kValue, "0x1s", "\"0x1s\""},
      {32, "struct A { x bool y int8", kNextElement},
      {33, "message M 0x1 { a struct", kName},
      {34, "message M 0x1 { a bool", kNextElement, "", "end-of-file"},
      {35, "message M 0x1 { a enum", kName},
      {36, "message M 0x1 { a [", kLength, "0x2", "\"0x2\""},
      {37, "message M 0x1 { a bool b", kFieldKind},
      {38, "message M 0x1s { a bool }", kAfterDefinition, "R", "\"R\""},
      {39, "message M 0x1 { a bool }", kAfterHexMessage},
      {40, "enum E uint8 { a 0x1", kNextElement},
      {41, "enum E uint8 { a 1", kNextElement},
      {42, "enum E uint8 { a 1 b", kValue},
      {43, "enum E uint8 { a 1 }", kAfterDefinition},
      {44, "message M 0x1 { a struct P", kNextElement},
      {45, "message M 0x1 { a enum E", kNextElement},
      {46, "message M 0x1 { a [ 2", kCloseBracket, "}", "\"}\""},
      {47, "message M 0x1 { a bool b struct", kName},
      {48, "message M 0x1 { a bool b int8", kNextElement},
      {49, "message M 0x1 { a bool b enum", kName},
      {50, "message M 0x1 { a bool b [", kLength},
      {51, "message M 0x1 { a bool } LEFT", kAfterDefinition, "RIGHT", "\"RIGHT\""},
      {52, "enum E uint8 { a 1 b 0x2", kNextElement},
      {53, "enum E uint8 { a 1 b 2", kNextElement},
      {54, "message M 0x1 { a [ 2 ]", kEntryKind, "enum", "\"enum\""},
      {55, "message M 0x1 { a bool b struct P", kNextElement},
      {56, "message M 0x1 { a bool b enum E", kNextElement},
      {57, "message M 0x1 { a bool b [ 2", kCloseBracket, "}", "\"}\""},
      {58, "message M 0x1 { a [ 2 ] struct", kName},
      {59, "message M 0x1 { a [ 2 ] bool", kNextElement},
      {60, "message M 0x1 { a bool b [ 2 ]", kEntryKind},
      {61, "message M 0x1 { a [ 2 ] struct P", kNextElement},
      {62, "message M 0x1 { a bool b [ 2 ] struct", kName},
      {63, "message M 0x1 { a bool b [ 2 ] bool", kNextElement},
      {64, "message M 0x1 { a bool b [ 2 ] struct P", kNextElement},
  };
  for (const auto& c : cases) {
    const std::string text = c.prefix + " " + c.bad;
    // Columns count from 1 and one blank separates prefix and token, hence the 2: "struct" has 6
    // characters, so "{" stands in column 8. With an empty bad token the same sum gives the place
    // just past the blank. No prefix holds a line break, so the line is 1 throughout.
    const std::string want = "1:" + std::to_string(c.prefix.size() + 2) + ": error: " + c.phrase + "; got: " + c.got;
    try {
      ParseDefinitions(text);
      ADD_FAILURE() << "accepted: " << text;
    } catch (const Error& e) {
      EXPECT_EQ(e.message(), want) << text;
      // The error is raised in the state reached by the last good token, before anything is
      // reduced. After "struct A { x bool" that is 24, although the member is already complete
      // there.
      EXPECT_EQ(e.StackTop, c.state) << text;
      EXPECT_FALSE(e.Err.has_value()) << text;
      EXPECT_TRUE(e.ErrorSymbols.empty()) << text;
    }
  }
}

// Positions include some special cases. A tab advances the column by 4, so in "\tx bool." the x is
// in column 5 and the dot in column 11. A comment without a final line feed is one invalid token
// placed at its #, and a leading byte order mark is an invalid token at 1:1.
TEST(Parse, ReportsSyntaxErrorsAtTheOffendingToken) {
  const struct {
    std::string text;
    std::string line;
  } cases[] = {
      {"", "1:1: error: expected one of kwdStruct, kwdMessage or kwdEnum; got: end-of-file"},
      {"# only a comment\n\n", "3:1: error: expected one of kwdStruct, kwdMessage or kwdEnum; got: end-of-file"},
      {"struct A { x int64 }", "1:14: error: expected validType; got: \"int64\""},
      {"struct A { x; }", "1:13: error: expected validType; got: unknown/invalid token \";\""},
      {"message M 0x1s {\n  a bool\n} R\n",
       "3:3: error: expected one of \xe2\x90\x9a, kwdStruct, kwdMessage, or kwdEnum; got: \"R\""},
      {"struct A { x bool }\n# open\tcomment",
       "2:1: error: expected one of \xe2\x90\x9a, kwdStruct, kwdMessage, or kwdEnum; "
       "got: unknown/invalid token \"# open\\tcomment\""},
      {"struct A { x \xff }", "1:14: error: expected validType; got: unknown/invalid token \"\\xff\""},
      {"\xef\xbb\xbfstruct A { x bool }",
       "1:1: error: expected one of kwdStruct, kwdMessage or kwdEnum; got: unknown/invalid token \"\\ufeff\""},
      {"message M 12 { a bool }", "1:11: error: expected either hexMessageId or hexNumber; got: \"12\""},
      {"struct A { }", "1:12: error: expected aname; got: \"}\""},
      {"enum E uint8 { }", "1:16: error: expected aname; got: \"}\""},
      {"message M 0x1 { }", "1:17: error: expected aname; got: \"}\""},
      {"message M 0x1 { a [2] enum E }", "1:23: error: expected either kwdStruct or validType; got: \"enum\""},
      {"message M 0x1 { a [2] [3] bool }", "1:23: error: expected either kwdStruct or validType; got: \"[\""},
      {"message M 0x1 { s struct P { x bool } }", "1:28: error: expected either aname or \"}\"; got: \"{\""},
      {"\tstruct A {\r\n\tx bool.\n}", "2:11: error: expected either aname or \"}\"; got: unknown/invalid token \".\""},
      // Nothing after an invalid token is read: the second one is not reported.
      {"struct A { x bool } = ;", "1:21: error: expected one of \xe2\x90\x9a, kwdStruct, kwdMessage, or kwdEnum; "
                                  "got: unknown/invalid token \"=\""},
  };
  for (const auto& c : cases) EXPECT_EQ(ErrorLine(c.text), c.line) << c.text;
}

// Checks run in reduce actions, and the parser reduces only after reading the next token, whose
// place the error then takes. In the first case P stands in column 26, but the line names column
// 28, the b after it. An id such as 0x12s counts as 0x120, which is 288, and also clashes with
// 0x125, in whichever order the two are defined.
TEST(Parse, ReportsFailedChecksAtTheTokenAfterThePhrase) {
  const struct {
    std::string text;
    std::string line;
  } cases[] = {
      // Field checks: at the next field's name or the closing brace.
      {"message M 0x1 { a struct P b bool }", "1:28: error: struct P is not defined"},
      {"message M 0x1 { a struct P }", "1:28: error: struct P is not defined"},
      {"message M 0x1 { a enum E }", "1:26: error: enum E is not defined"},
      {"message M 0x1 { a [2] struct P }", "1:32: error: struct P is not defined"},
      {"message M 0x1 { a bool b struct P c bool }", "1:35: error: struct P is not defined"},
      {"message M 0x1 { a bool b [2] struct P }", "1:39: error: struct P is not defined"},
      {"message M 0x1 { a bool b enum E }", "1:33: error: enum E is not defined"},
      {"message M 0x1 { a [08] bool }", "1:29: error: strconv.ParseInt: parsing \"08\": invalid syntax"},
      {"message M 0x1 { a bool b [2147483648] bool }",
       "1:44: error: strconv.ParseInt: parsing \"2147483648\": value out of range"},
      // A struct is known only after its definition.
      {"message M 0x1 { p struct P }\nstruct P { x bool }", "1:28: error: struct P is not defined"},
      // Definition checks: at the next keyword or the end of the input.
      {"message M 0x1 { a bool }\nmessage M 0x2 { a bool }\nstruct S { a bool }",
       "3:1: error: message name M is not unique"},
      {"message M 0x1 { a bool } message M 0x2 { a bool }", "1:50: error: message name M is not unique"},
      {"message A 0x10 { a bool } message B 0x10 { a bool }", "1:52: error: messageid 16 is not unique"},
      {"message A 0x12s { a bool } message B 0x120 { a bool }", "1:54: error: messageid 288 is not unique"},
      {"message A 0x12s { a bool } message B 0x125 { a bool }", "1:54: error: messageid 293 is not unique"},
      {"message A 0x125 { a bool } message B 0x12s { a bool }", "1:54: error: messageid 288 is not unique"},
      {"enum E uint8 { a 1 } enum E uint8 { b 2 } struct S { a bool }",
       "1:43: error: name of enum E is not unique"},
      {"struct S { a bool } struct S { b int8 }\nenum E uint8 { a 1 }",
       "2:1: error: name of struct S is not unique"},
      {"message M 0x1 { a bool } UP\n", "2:1: error: unknown route tag UP"},
      {"message M 0x1 { a bool } left enum E uint8 { a 1 }", "1:31: error: unknown route tag left"},
      {"message M 0x80000000 { a bool }", "1:32: error: strconv.ParseInt: parsing \"0x80000000\": value out of range"},
      {"message M 0x { a bool }", "1:24: error: strconv.ParseInt: parsing \"0x\": invalid syntax"},
      // The size check runs on the whole schema at the end of the input,
      // after every other check.
      {"message M 0x1 { a [65] uint8 }\n", "2:1: error: size of message M is 65 (> 64)"},
      {"message Big 0x1 { a [65] uint8 } message Big 0x2 { a bool }",
       "1:60: error: message name Big is not unique"},
  };
  for (const auto& c : cases) EXPECT_EQ(ErrorLine(c.text), c.line) << c.text;
}

// Values that sit just inside the checks: the largest id is 0x7FFFFFFF, and 16 uint32 entries make
// exactly 64 bytes. In 0xs the s supplies the only digit, giving id 0, whereas a bare 0x is
// rejected. The leading 0 of [010] makes it octal, so the length is 8.
TEST(Parse, AcceptsTheLimits) {
  const auto root = ParseDefinitions(
      "struct P { x bool }\n"
      "message Full 0x7FFFFFFF { a [16] uint32 } message Empty 0x100 { a [0] struct P } RIGHT\n"
      "message Zero 0xs { n [010] bool }");
  ASSERT_EQ(root.Messages.size(), 3u);
  EXPECT_EQ(root.Messages[0].MessageID, 0x7FFFFFFFu);
  EXPECT_EQ(root.Messages[0].Size(), 64);
  EXPECT_EQ(root.Messages[1].RouteTag, "RIGHT");
  EXPECT_EQ(root.Messages[2].MessageID, 0u);
  EXPECT_TRUE(root.Messages[2].NodeIDinMessageID);
  EXPECT_EQ(std::get<ArrayType>(root.Messages[2].Elements[0]).Length, 8);
}

// The deepest stack a phrase needs: the bottom entry, AstObjectList, a
// message header with its brace, MessageElementList and the six symbols of
// an array-of-struct field. Lists are left-recursive, so their length does
// not matter.
TEST(Parse, StackStaysWithinThirteenEntries) {
  std::string text = "struct P { a bool }\nenum E uint8 { a 1 }\nmessage M 0x1 {\n  a bool b struct P c enum E\n";
  // Zero-length arrays add no bytes, so the message stays below the 64-byte limit however many
  // fields are added.
  for (int i = 0; i < 300; ++i) {
    text += "  d" + std::to_string(i) + " [0] uint8 e" + std::to_string(i) + " [0] struct P\n";
  }
  text += "}\n";
  Parser parser;
  Lexer lexer(text);
  const Attrib result = parser.Parse(lexer);
  ASSERT_TRUE(std::holds_alternative<tavrel::ast::Tavrel>(result));
  // Three fields from the opening text and two from each of the 300 rounds.
  EXPECT_EQ(std::get<tavrel::ast::Tavrel>(result).Messages[0].Elements.size(), 603u);
  // 1 for the bottom entry, 1 for AstObjectList, 4 for the message keyword, name, id and brace, 1
  // for MessageElementList and 6 for a name, bracket, length, bracket, struct and struct name.
  EXPECT_EQ(parser.MaxStackDepth(), 13u);
}

// Lists are appended in place: a message of 100,000 fields parses (and
// then fails the size check at the end of the input).
TEST(Parse, LongListsParse) {
  std::string text = "enum E uint8 {";
  // The values run far past 255 although the carrier is uint8. The parse still gets as far as the
  // size check, so values are not held against the carrier's range at this stage.
  for (int i = 0; i < 100000; ++i) text += " v" + std::to_string(i) + " " + std::to_string(i);
  text += " }\nmessage M 0x1 {\n";
  for (int i = 0; i < 100000; ++i) text += " f" + std::to_string(i) + " bool";
  text += "\n}";
  EXPECT_EQ(ErrorLine(text), "4:2: error: size of message M is 100000 (> 64)");
}

class FileName : public tavrel::parser::token::Sourcer {
 public:
  std::string Source() const override { return "defs.tavrel"; }
};

// One case is a syntax error and the other a failed check, since both kinds of line have to start
// with the source name.
TEST(Parse, ErrorLinesNameTheSourceWhenTheContextHasOne) {
  for (const auto& [text, line] : std::vector<std::pair<std::string, std::string>>{
           {"struct", "defs.tavrel:1:7: error: expected aname; got: end-of-file"},
           {"message M 0x1 { a enum E }", "defs.tavrel:1:26: error: enum E is not defined"},
       }) {
    Lexer lexer(text);
    // Set before Parse so that it is in place when the first token is read. The lexer is built by
    // hand here to make that possible.
    lexer.Context = std::make_shared<FileName>();
    Parser parser;
    try {
      parser.Parse(lexer);
      ADD_FAILURE() << "accepted: " << text;
    } catch (const Error& e) {
      EXPECT_EQ(e.message(), line);
    }
  }
}

// Field and member names are views of the definition text, which the
// schema and a parse error keep: both outlive the caller's text.
TEST(Parse, TheSchemaAndItsErrorsKeepTheText) {
  // The local string is gone once the lambda returns or throws, so a name that still pointed into
  // it would dangle. The names exceed 15 characters to get past the buffer that common standard
  // libraries keep inside a short std::string; otherwise the text could be copied rather than
  // handed over on the heap.
  const auto parse = [](const char* literal) {
    std::string text = literal;
    return ParseDefinitions(std::move(text));
  };
  const tavrel::ast::Tavrel root =
      parse("struct P { member_named_past_fifteen bool }\nmessage M 0x1 { field_named_past_fifteen struct P }");
  EXPECT_EQ(tavrel::ast::Name(root.Messages[0].Elements[0]), "field_named_past_fifteen");
  EXPECT_EQ(root.Structs.Find("P")->Elements[0].Name(), "member_named_past_fifteen");
  try {
    parse("enum E uint8 { value_named_past_fifteen value_named_past_fifteen }");
    ADD_FAILURE() << "accepted";
  } catch (const Error& e) {
    // The second name stands where a value is expected, so it is the offending token. Its Lit is
    // read after the lambda has been unwound.
    EXPECT_EQ(e.ErrorToken.Lit, "value_named_past_fifteen") << e.message();
    EXPECT_EQ(e.message(), e.what());
  }
}

// The first parse throws halfway through a message and leaves its stack unfinished; the next one
// must succeed regardless. The third then shows that definitions do not carry over from one text
// to another.
TEST(Parse, AParserCanBeUsedAgain) {
  Parser parser;
  Lexer bad("message M 0x1 { a enum E }");
  EXPECT_THROW(parser.Parse(bad), Error);
  // The registries start empty again: P from the first parse is gone.
  Lexer first("struct P { a bool }");
  parser.Parse(first);
  Lexer second("message M 0x1 { a struct P }");
  try {
    parser.Parse(second);
    ADD_FAILURE() << "accepted";
  } catch (const Error& e) {
    EXPECT_EQ(e.message(), "1:28: error: struct P is not defined");
  }
}

}  // namespace
