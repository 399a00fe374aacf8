// Every schema record knows where its names stand in the input, and a
// failed check says where and why beside its unchanged text. Places are
// shown as the text they cover, so that an off-by-one shows as wrong text.
#include <gtest/gtest.h>

#include <string>
#include <variant>

#include "ast/fault.hpp"
#include "parser/errors.hpp"
#include "parser/parser.hpp"

namespace {

using tavrel::ast::FaultKind;
using tavrel::parser::ParseDefinitions;
using tavrel::parser::errors::Error;
using tavrel::util::Span;

// Joins the offset and the covered text, so a span of offset 7 and length 1 over "struct P" gives
// "7:P". An empty default span gives "0:", which the cases below use for "no place". An offset
// past the end of the text makes substr throw.
std::string At(const std::string& text, Span s) {
  return std::to_string(s.offset) + ":" + text.substr(static_cast<std::size_t>(s.offset),
                                                       static_cast<std::size_t>(s.length));
}

TEST(Places, EveryNameOfTheSchemaKnowsItsText) {
  // Offsets count bytes from 0 through the whole input, not per line. The first line takes 29
  // bytes with its newline, so the second starts at 29 and Mode, after "enum ", is at 34.
  const std::string text =
      "struct P { x int16 y int16 }\n"
      "enum Mode uint8 { Idle 0 Run 0x1F }\n"
      "message Status 0x12s { mode enum Mode p struct P v [3] uint8 w [02] struct P ok bool }\n"
      "message Cmd 0x200 { a uint8 } LEFT\n";
  const auto root = ParseDefinitions(text);

  const auto& p = *root.Structs.Find("P");
  EXPECT_EQ(At(text, p.NameAt), "7:P");
  EXPECT_EQ(At(text, p.Elements[1].NameAt), "19:y");

  const auto& mode = *root.Enums.Find("Mode");
  EXPECT_EQ(At(text, mode.NameAt), "34:Mode");
  EXPECT_EQ(At(text, mode.ValidTypeAt), "39:uint8");
  EXPECT_EQ(At(text, mode.Elements[1].NameAt), "54:Run");
  EXPECT_EQ(At(text, mode.Elements[1].ValueAt), "58:0x1F");

  const auto& status = root.Messages[0];
  EXPECT_EQ(At(text, status.NameAt), "73:Status");
  EXPECT_EQ(At(text, status.IdAt), "80:0x12s");
  // Without a route tag there is nothing to point at, and the span keeps its default value.
  EXPECT_EQ(status.RouteTagAt, Span{});
  const auto& modeField = std::get<tavrel::ast::EnumElement>(status.Elements[0]);
  EXPECT_EQ(At(text, modeField.NameAt), "88:mode");
  // The place of the type is the name Mode at 98, not the keyword enum that starts at 93.
  EXPECT_EQ(At(text, modeField.TypeAt), "98:Mode");
  const auto& pField = std::get<tavrel::ast::StructElement>(status.Elements[1]);
  EXPECT_EQ(At(text, pField.TypeAt), "112:P");
  const auto& v = std::get<tavrel::ast::ArrayType>(status.Elements[2]);
  EXPECT_EQ(At(text, v.NameAt), "114:v");
  EXPECT_EQ(At(text, v.LengthAt), "117:3");
  EXPECT_EQ(At(text, v.TypeAt), "120:uint8");
  const auto& w = std::get<tavrel::ast::ArrayType>(status.Elements[3]);
  // The span covers the digits as written, leading zero included, but not the brackets.
  EXPECT_EQ(At(text, w.LengthAt), "129:02");
  EXPECT_EQ(At(text, w.TypeAt), "140:P");
  EXPECT_EQ(At(text, tavrel::ast::NameAt(status.Elements[4])), "142:ok");

  const auto& cmd = root.Messages[1];
  EXPECT_EQ(At(text, cmd.IdAt), "164:0x200");
  EXPECT_EQ(At(text, cmd.RouteTagAt), "182:LEFT");
}

// What each failed check carries: its kind, the offending text, and for a
// clash the earlier definition and its name.
TEST(Places, FailedChecksCarryTheirFault) {
  // The three strings have the form that At gives, so each one checks an offset and a text
  // together.
  struct Case {
    const char* text;
    FaultKind kind;
    std::string at, other, otherName;
    // Only the size fault carries a number, the size that was too large, so the other cases leave
    // this at zero.
    int64_t value = 0;
  };
  // Two of the cases are less plain. 0x1s covers 0x10 to 0x1F, so message C clashes with A and not
  // with its neighbour B. 0x8000000s is out of range only because its s adds a digit and makes it
  // 0x80000000.
  const std::vector<Case> cases = {
      {"message A 0x10 { a uint8 }\nmessage B 0x10 { a uint8 }", FaultKind::kIdNotUnique, "37:0x10", "10:0x10",
       "8:A"},
      {"message A 0x1s { a uint8 }\nmessage B 0x2 { a uint8 }\nmessage C 0x1F { a uint8 }", FaultKind::kIdNotUnique,
       "63:0x1F", "10:0x1s", "8:A"},
      {"message A 0x1 { a uint8 }\nmessage B 0x2 { a uint8 }\nmessage A 0x3 { a uint8 }",
       FaultKind::kMessageNotUnique, "60:A", "8:A", "8:A"},
      {"enum E uint8 { A 1 }\nenum E uint8 { B 2 }", FaultKind::kEnumNotUnique, "26:E", "5:E", "5:E"},
      {"struct S { a bool }\nstruct S { b bool }", FaultKind::kStructNotUnique, "27:S", "7:S", "7:S"},
      {"message M 0x1 { p struct Q }", FaultKind::kStructUndefined, "25:Q", "0:", "0:"},
      {"message M 0x1 { a uint8 q [2] struct Q }", FaultKind::kStructUndefined, "37:Q", "0:", "0:"},
      {"message M 0x1 { e enum E }", FaultKind::kEnumUndefined, "23:E", "0:", "0:"},
      {"message M 0x1 { a uint8 } UP", FaultKind::kRouteTagUnknown, "26:UP", "0:", "0:"},
      {"message M 0x { a uint8 }", FaultKind::kIdSyntax, "10:0x", "0:", "0:"},
      {"message M 0x8000000s { a uint8 }", FaultKind::kIdRange, "10:0x8000000s", "0:", "0:"},
      {"message M 0x1 { a [08] uint8 }", FaultKind::kLengthSyntax, "19:08", "0:", "0:"},
      {"message M 0x1 { a uint8 b [9999999999] uint8 }", FaultKind::kLengthRange, "27:9999999999", "0:", "0:"},
      {"message M 0x1 { a [65] uint8 }", FaultKind::kMessageTooLarge, "8:M", "16:a", "0:", 65},  // other: where 64 bytes are passed
  };
  for (const Case& c : cases) {
    // Adds the input to every failure reported in this pass, since the checks below do not print
    // it themselves.
    SCOPED_TRACE(c.text);
    const std::string text = c.text;
    try {
      ParseDefinitions(text);
      ADD_FAILURE() << "accepted";
    } catch (const Error& e) {
      // Reading an empty optional would be undefined, so a missing fault ends the test here.
      ASSERT_TRUE(e.Reason.has_value()) << e.what();
      EXPECT_EQ(e.Reason->kind, c.kind);
      EXPECT_EQ(At(text, e.Reason->at), c.at);
      EXPECT_EQ(At(text, e.Reason->other), c.other);
      EXPECT_EQ(At(text, e.Reason->otherName), c.otherName);
      EXPECT_EQ(e.Reason->value, c.value);
    }
  }
}

// The id 12 already fails in the tables, before any check on the schema has run, so there is no
// reason to attach.
TEST(Places, SyntaxErrorsCarryNoFault) {
  try {
    ParseDefinitions("message M 12 { a uint8 }");
    ADD_FAILURE() << "accepted";
  } catch (const Error& e) {
    EXPECT_FALSE(e.Reason.has_value());
  }
}

}  // namespace
