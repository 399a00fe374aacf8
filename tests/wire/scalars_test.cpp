// The wire walk that the C generator and the bus documents share.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "wire/scalars.hpp"
#include "parser/parser.hpp"

namespace {

namespace ast = tavrel::ast;
namespace wire = tavrel::wire;

// path kind offset field whole enum, one line per scalar.
std::string Describe(const std::vector<wire::Scalar>& scalars) {
  std::string out;
  for (const wire::Scalar& s : scalars) {
    out += s.path + " " + std::string(wire::Row(s.kind).word) + " @" + std::to_string(s.offset) + " f" +
           std::to_string(s.field) + (s.whole ? " whole" : "") + (s.boolField() ? " boolfield" : "") +
           (s.enumType ? " enum " + std::string(s.enumType->Name()) : "") + "\n";
  }
  return out;
}

TEST(Scalars, EveryFieldKindFlattenedEndToEnd) {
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
  // Scalars are packed without padding: p.b takes bytes 3 to 6, so q starts at 7, and its two
  // elements of 5 bytes put w at 17. Empty arrays give no scalars but keep their field number,
  // hence f4 after f2 and f7 after f5. Only a scalar that is a field by itself is whole, and f is
  // no boolfield although its carrier is bool.
  EXPECT_EQ(Describe(wire::Scalars(schema.Messages[0])),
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

TEST(Scalars, UnderscoredPaths) {
  // A dot and an opening bracket become underscores and a closing bracket vanishes, while hyphen
  // and slash stay.
  for (auto [path, want] : std::vector<std::pair<std::string, std::string>>{
           {"x", "x"}, {"p.a", "p_a"}, {"q[12]", "q_12"}, {"corners[1].x", "corners_1_x"}, {"a-b/c", "a-b/c"}}) {
    EXPECT_EQ(wire::Underscored(path), want) << path;
  }
}

}  // namespace
