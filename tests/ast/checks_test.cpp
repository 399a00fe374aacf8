// Schema checks, each case built by the operations in grammar order.
#include <gtest/gtest.h>

#include "support/schema.hpp"

namespace tavrel::ast {
namespace {

using namespace tavrel::testing;

// One schema with the exact text SummaryOrError must give for it. A schema that passes gives a
// line for each definition; a message's line has its name, its identifier in decimal, "sourced" or
// a route tag if it has one, and its size in bytes.
struct Case {
  const char* title;
  std::vector<Def> defs;
  // An error starts with the position of the refused definition, counted from 1, or with "end"
  // when the check runs after the last one.
  std::string want;
};

// EXPECT_EQ lets the loop go on after a mismatch, so one run reports all failing cases by title.
void RunAll(const std::vector<Case>& cases) {
  for (const Case& c : cases) {
    EXPECT_EQ(SummaryOrError(c.defs), c.want) << c.title;
  }
}

// Identifiers clash as numbers, not as text: 0x100 and 256 are the same. When a new message
// clashes with two earlier ones, the earliest of them picks the error; when one earlier message
// shares both identifier and name, the identifier is reported.
TEST(Checks, MessageIdentifiersAndNames) {
  // With A/1 and B/2 before it, A/2 meets its name in the first message and its identifier in the
  // second, so the name is reported; B/1 meets them the other way round, and the identifier is.
  // Msg without fields makes a one-byte message, hence the trailing 1.
  RunAll({
      {"distinct", {Msg("A", "0x100"), Msg("B", "0x101")}, "message A 256 1\nmessage B 257 1\n"},
      {"same id", {Msg("A", "0x100"), Msg("B", "256")}, "2: messageid 256 is not unique"},
      {"same name", {Msg("A", "0x100"), Msg("A", "0x101")}, "2: message name A is not unique"},
      {"names are case-sensitive", {Msg("A", "1"), Msg("a", "2")}, "message A 1 1\nmessage a 2 1\n"},
      {"id and name of one earlier message: the id",
       {Msg("A", "0x1"), Msg("A", "0x1")},
       "2: messageid 1 is not unique"},
      {"id of the second, name of the first: the name",
       {Msg("A", "0x1"), Msg("B", "0x2"), Msg("A", "0x2")},
       "3: message name A is not unique"},
      {"id of the first, name of the second: the id",
       {Msg("A", "0x1"), Msg("B", "0x2"), Msg("B", "0x1")},
       "3: messageid 1 is not unique"},
      {"0x7FFFFFFF is the largest id", {Msg("A", "0x7FFFFFFF")}, "message A 2147483647 1\n"},
      {"0x80000000", {Msg("A", "0x80000000")}, R"(1: strconv.ParseInt: parsing "0x80000000": value out of range)"},
      {"0x alone", {Msg("A", "0x")}, R"(1: strconv.ParseInt: parsing "0x": invalid syntax)"},
      {"an id beyond 29 bits", {Msg("A", "0x20000000")}, "message A 536870912 1\n"},
  });
}

// A sourced message owns the 16 identifiers that agree with it in the bits
// 0x1FFFFFF0; the clash reads like equal identifiers, with the later id.
TEST(Checks, SourcedIdentifiers) {
  // The s is replaced by a 0 digit before the text is read: 0x12s is 0x120 (288) and owns 0x120 to
  // 0x12F, while 0x8000000s becomes 0x80000000 and is out of range. 0x20000125 masked with
  // 0x1FFFFFF0 is 0x120, so it clashes with a sourced message, whereas two plain identifiers are
  // compared in full. The last five cases fix which error wins: the earliest clashing message
  // decides, whether by name or by group.
  RunAll({
      {"s stands for 0", {Msg("A", "0x12s")}, "message A 288 sourced 1\n"},
      {"0x120s is 0x1200", {Msg("A", "0x120s")}, "message A 4608 sourced 1\n"},
      {"0xs", {Msg("A", "0xs")}, "message A 0 sourced 1\n"},
      {"a sourced id beyond the range quotes the converted text",
       {Msg("A", "0x8000000s")},
       R"(1: strconv.ParseInt: parsing "0x80000000": value out of range)"},
      {"plain id equal to a sourced one", {Msg("A", "0x12s"), Msg("B", "0x120")}, "2: messageid 288 is not unique"},
      {"plain id in an earlier sourced group", {Msg("A", "0x12s"), Msg("B", "0x12F")}, "2: messageid 303 is not unique"},
      {"sourced group holding an earlier plain id",
       {Msg("A", "0x125"), Msg("B", "0x12s")},
       "2: messageid 288 is not unique"},
      {"two sourced", {Msg("A", "0x12s"), Msg("B", "0x12s")}, "2: messageid 288 is not unique"},
      {"the group ignores bits above 0x1FFFFFFF",
       {Msg("A", "0x12s"), Msg("B", "0x20000125")},
       "2: messageid 536871205 is not unique"},
      {"plain ids compare whole", {Msg("A", "0x120"), Msg("B", "0x20000120"), Msg("C", "0x121")},
       "message A 288 1\nmessage B 536871200 1\nmessage C 289 1\n"},
      {"neighbouring groups", {Msg("A", "0x12s"), Msg("B", "0x11F"), Msg("C", "0x130"), Msg("D", "0x13s")},
       "4: messageid 304 is not unique"},
      {"sourced id clash with the second, name with the first: the name",
       {Msg("A", "0x1"), Msg("B", "0x12s"), Msg("A", "0x125")},
       "3: message name A is not unique"},
      {"sourced id clash with the first, name with the second: the id",
       {Msg("B", "0x12s"), Msg("A", "0x1"), Msg("A", "0x125")},
       "3: messageid 293 is not unique"},
      {"the first of two plain messages in the group decides",
       {Msg("B", "0x121"), Msg("A", "0x5"), Msg("C", "0x122"), Msg("A", "0x12s")},
       "4: messageid 288 is not unique"},
      {"a name clash before any message of the group",
       {Msg("A", "0x5"), Msg("X", "0x121"), Msg("A", "0x12s")},
       "3: message name A is not unique"},
  });
}

// The indexes grow as messages join: after thousands of others, the clash
// with the first message, one in the middle and the last one is still found,
// and the earliest clashing message is still the one reported.
TEST(Checks, ClashesAfterManyMessages) {
  // Identifiers 32 * i + 1 leave every second block of sixteen free. M1500 has 48001, in the block
  // 48000 to 48015, and 48016 to 48031 (0xBB90 on) belongs to nobody, so a sourced message can
  // join there.
  Schema many;
  for (int i = 0; i < 3000; ++i) many.push_back(Msg("M" + std::to_string(i), std::to_string(32 * i + 1)));
  // Works on a fresh copy of the 3000 messages, so additions do not pile up between calls; the
  // added ones are definitions 3001 and 3002.
  auto with = [&](std::vector<Def> more) {
    Schema defs = many;
    defs.insert(defs.end(), more.begin(), more.end());
    return SummaryOrError(defs);
  };
  // Identifier 3 is unused, so the name alone clashes, here with the first message and next with
  // the last.
  EXPECT_EQ(with({Msg("M0", "3")}), "3001: message name M0 is not unique");
  EXPECT_EQ(with({Msg("M2999", "3")}), "3001: message name M2999 is not unique");
  EXPECT_EQ(with({Msg("N", "48001")}), "3001: messageid 48001 is not unique");  // M1500's
  EXPECT_EQ(with({Msg("N", "0xBB8s")}), "3001: messageid 48000 is not unique");  // M1500's group
  // N is accepted as definition 3001, and 48031 is the last identifier of its group, so the error
  // falls on P. A message that has just joined is therefore indexed too.
  EXPECT_EQ(with({Msg("N", "0xBB9s"), Msg("P", "48031")}), "3002: messageid 48031 is not unique");
  // 48017 lies in N's group, but M1 is the second message and N the 3001st, so the name clash is
  // the earlier one.
  EXPECT_EQ(with({Msg("N", "0xBB9s"), Msg("M1", "48017")}), "3002: message name M1 is not unique");
  // The reverse: the name meets N at 3001, the identifier meets M1500 well before it, so the
  // identifier is reported.
  EXPECT_EQ(with({Msg("N", "0xBB9s"), Msg("N", "48001")}), "3002: messageid 48001 is not unique");
  const std::string all = with({Msg("N", "0xBB9s")});
  // Compares only the tail of the long summary: M2999 has 32 * 2999 + 1 = 95969, and N follows it
  // as the last message.
  EXPECT_TRUE(all.ends_with("\nmessage M2999 95969 1\nmessage N 48016 sourced 1\n")) << all.substr(all.size() - 60);
}

// Tags match exactly, upper case included. The last case pins the order of checks: "0x" is itself
// no valid identifier, yet the tag is what gets reported.
TEST(Checks, RouteTags) {
  RunAll({
      {"LEFT and RIGHT", {Tagged("A", "1", "LEFT"), Tagged("B", "2", "RIGHT")},
       "message A 1 LEFT 1\nmessage B 2 RIGHT 1\n"},
      {"lower case", {Tagged("A", "1", "left")}, "1: unknown route tag left"},
      {"capitalised", {Tagged("A", "1", "Left")}, "1: unknown route tag Left"},
      {"other word", {Tagged("A", "1", "UP")}, "1: unknown route tag UP"},
      {"the tag before the id", {Tagged("A", "0x", "UP")}, "1: unknown route tag UP"},
  });
}

// A field's struct or enum must be defined before the message that uses it; a definition further
// down does not help.
TEST(Checks, References) {
  // For a struct array the name is resolved before the length is read, so a bad length shows only
  // once P exists. "08" is refused because the leading 0 makes it octal, which has no digit 8.
  // Sizes add up without padding: uint8 and int16 make 3 bytes.
  RunAll({
      {"struct field", {Struct("P", {"uint8", "int16"}), Msg("M", "1", {StructField("p", "P")})},
       "struct P 3\nmessage M 1 3\n"},
      {"undefined struct", {Msg("M", "1", {Base("a", "uint8"), StructField("p", "P")})}, "1: struct P is not defined"},
      {"struct defined after use",
       {Msg("M", "1", {StructField("p", "P")}), Struct("P", {"uint8"})},
       "1: struct P is not defined"},
      {"undefined struct of an array", {Msg("M", "1", {StructArray("q", "2", "P")})}, "1: struct P is not defined"},
      {"the struct of an array before its length", {Msg("M", "1", {StructArray("q", "08", "P")})},
       "1: struct P is not defined"},
      {"length of a struct array", {Struct("P", {"uint8"}), Msg("M", "1", {StructArray("q", "08", "P")})},
       R"(2: strconv.ParseInt: parsing "08": invalid syntax)"},
      {"length of a base array", {Msg("M", "1", {Base("a", "uint8"), Array("q", "0x80000000", "uint8")})},
       R"(1: strconv.ParseInt: parsing "0x80000000": value out of range)"},
      {"undefined enum", {Msg("M", "1", {EnumField("e", "E")})}, "1: enum E is not defined"},
      {"enum as the first definition", {Enum("E", "uint16"), Msg("M", "1", {EnumField("e", "E")})},
       "enum E uint16\nmessage M 1 2\n"},
      {"enum after a message", {Msg("M", "1"), Enum("E"), Msg("N", "2", {EnumField("e", "E")})},
       "enum E uint8\nmessage M 1 1\nmessage N 2 1\n"},
      {"enum defined after use", {Msg("M", "1", {EnumField("e", "E")}), Enum("E")}, "1: enum E is not defined"},
  });
}

// Names are unique within a kind of definition, not across kinds: an enum, a struct and a message
// may all be called X. A second definition is refused even when it equals the first. Field names
// may repeat, and both fields count: uint8 and int32 give 5 bytes.
TEST(Checks, DefinitionNames) {
  RunAll({
      {"second enum of a name", {Enum("E"), Msg("M", "1"), Enum("E", "uint16")}, "3: name of enum E is not unique"},
      {"second struct of a name", {Struct("P", {"uint8"}), Struct("P", {"uint16"})},
       "2: name of struct P is not unique"},
      {"struct redefined after a message", {Msg("M", "1"), Struct("P", {"uint8"}), Struct("P", {"uint8"})},
       "3: name of struct P is not unique"},
      {"message, struct and enum share a name",
       {Enum("X"), Struct("X", {"bool"}), Msg("X", "1", {StructField("s", "X"), EnumField("e", "X")})},
       "struct X 1\nenum X uint8\nmessage X 1 2\n"},
      {"repeated field and member names",
       {Struct("P", {"uint8", "uint8"}), Msg("M", "1", {Base("a", "uint8"), Base("a", "int32")})},
       "struct P 2\nmessage M 1 5\n"},
  });
}

// The limit is tested after the whole schema is read, so a duplicate in a later definition is
// reported ahead of an oversized message, and of two oversized messages the first in input order
// is named.
TEST(Checks, SizeLimit) {
  // The boundary is 16 * 4 = 64 bytes, which passes, against 65 with one bool more. Through a
  // struct it is 13 * (1 + 4) = 65. The absurd length needs a 64-bit sum: 2 * 2147483647 * 4 =
  // 17179869176, which would wrap in 32 bits.
  RunAll({
      {"exactly 64 bytes", {Msg("A", "1", {Array("q", "16", "uint32")})}, "message A 1 64\n"},
      {"65 bytes", {Msg("A", "1", {Array("q", "16", "uint32"), Base("b", "bool")})},
       "end: size of message A is 65 (> 64)"},
      {"first oversized message in input order",
       {Msg("A", "1"), Msg("B", "2", {Array("q", "65", "uint8")}), Msg("C", "3", {Array("q", "99", "uint8")})},
       "end: size of message B is 65 (> 64)"},
      {"checked only at the end: a later duplicate comes first",
       {Msg("A", "1", {Array("q", "65", "uint8")}), Msg("A", "2")},
       "2: message name A is not unique"},
      {"through a struct array",
       {Struct("P", {"uint8", "int32"}), Msg("A", "1", {StructArray("q", "13", "P")})},
       "end: size of message A is 65 (> 64)"},
      {"absurd length", {Msg("A", "1", {Array("q", "2147483647", "uint32"), Array("r", "2147483647", "uint32")})},
       "end: size of message A is 17179869176 (> 64)"},
  });
}

}  // namespace
}  // namespace tavrel::ast
