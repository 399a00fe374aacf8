// The wire walk that the C generator and the bus documents share.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "layout/enumvalue.hpp"
#include "layout/wire.hpp"
#include "parser/parser.hpp"

namespace {

namespace ast = tavrel::ast;
namespace layout = tavrel::layout;

// path kind offset field whole enum, one line per scalar.
std::string Describe(const std::vector<layout::Scalar>& scalars) {
  std::string out;
  for (const layout::Scalar& s : scalars) {
    out += s.path + " " + std::string(ast::Row(s.kind).word) + " @" + std::to_string(s.offset) + " f" +
           std::to_string(s.field) + (s.whole ? " whole" : "") + (s.boolField() ? " boolfield" : "") +
           (s.enumType ? " enum " + std::string(s.enumType->Name()) : "") + "\n";
  }
  return out;
}

TEST(Wire, EveryFieldKindFlattenedEndToEnd) {
  ast::Tavrel schema = tavrel::parser::ParseDefinitions(R"(
enum Flag bool { No 0 Yes 1 }
struct P { a bool b int32 }
message M 0x10 {
  ok bool
  f enum Flag
  p struct P
  none [0] struct P
  q [2] struct P
  w [2] uint16
  z [0] int8
  last int8
})");
  EXPECT_EQ(Describe(layout::Scalars(schema.Messages[0])),
            "ok bool @0 f0 whole boolfield\n"
            "f bool @1 f1 whole enum Flag\n"
            "p.a bool @2 f2\n"
            "p.b int32 @3 f2\n"
            "q[0].a bool @7 f4\n"
            "q[0].b int32 @8 f4\n"
            "q[1].a bool @12 f4\n"
            "q[1].b int32 @13 f4\n"
            "w[0] uint16 @17 f5\n"
            "w[1] uint16 @19 f5\n"
            "last int8 @21 f7 whole\n");
}

TEST(Wire, UnderscoredPaths) {
  for (auto [path, want] : std::vector<std::pair<std::string, std::string>>{
           {"x", "x"}, {"p.a", "p_a"}, {"q[12]", "q_12"}, {"corners[1].x", "corners_1_x"}, {"a-b/c", "a-b/c"}}) {
    EXPECT_EQ(layout::Underscored(path), want) << path;
  }
}

// What the marshal function puts on the wire for an enumerator written as
// `text`: C's reading of the literal, converted to the carrier.
TEST(Wire, EnumeratorValuesAsTheyTravel) {
  struct Case {
    const char* text;
    ast::BaseKind carrier;
    std::optional<int64_t> want;
  };
  using K = ast::BaseKind;
  const Case cases[] = {
      {"0", K::kUint8, 0},
      {"255", K::kUint8, 255},
      {"0x10", K::kUint8, 16},
      {"0xFF", K::kInt8, -1},
      {"0x7F", K::kInt8, 127},
      {"0x1ff", K::kUint8, 255},        // truncated to the carrier
      {"010", K::kUint16, 8},           // octal, as C reads it
      {"0x8000", K::kInt16, -32768},
      {"65535", K::kInt16, -1},
      {"0x80000001", K::kUint32, 2147483649},
      {"0x80000001", K::kInt32, -2147483647},
      {"2", K::kBool, 1},               // any value but 0 is true
      {"0", K::kBool, 0},
      {"0xFFFFFFFFFFFFFFFF", K::kUint32, 4294967295},
      {"08", K::kUint8, std::nullopt},  // no octal digit
      {"0x", K::kUint8, std::nullopt},
      {"18446744073709551616", K::kUint32, std::nullopt},  // past 64 bits
  };
  for (const Case& c : cases) {
    EXPECT_EQ(layout::WireValue(c.text, c.carrier), c.want) << c.text << " as " << ast::Row(c.carrier).word;
  }
}

}  // namespace
