// Element kinds, names and wire sizes.
#include <gtest/gtest.h>

#include <iterator>
#include <limits>
#include <string>

#include "ast/tavrel.hpp"

namespace tavrel::ast {
namespace {

// The value at which sizes stop growing, 2^63 - 1.
constexpr int64_t kMax = std::numeric_limits<int64_t>::max();

TEST(Sizes, BaseTypeTable) {
  // The words, wire sizes, signedness, C types and Go types; the last three
  // words cannot be written in a definition yet.
  const struct {
    // Note that float32 counts as signed.
    const char* word;
    int64_t size;
    bool isSigned;
    const char* cType;
    const char* goType;
  } rows[] = {
      {"bool", 1, false, "bool", "bool"},         {"uint8", 1, false, "uint8_t", "uint8"},
      {"int8", 1, true, "int8_t", "int8"},        {"int16", 2, true, "int16_t", "int16"},
      {"uint16", 2, false, "uint16_t", "uint16"}, {"int32", 4, true, "int32_t", "int32"},
      {"uint32", 4, false, "uint32_t", "uint32"}, {"int64", 8, true, "int64_t", "int64"},
      {"uint64", 8, false, "uint64_t", "uint64"}, {"float32", 4, true, "float", "float32"},
  };
  // Equal lengths make a base type added to the table fail here until it gets a row of its own.
  ASSERT_EQ(std::size(rows), wire::kBaseTypes.size());
  for (const auto& r : rows) {
    // The word is turned into a kind and the kind into a row, so a table whose order disagrees
    // with the kinds returns the wrong word here.
    const wire::BaseTypeRow& row = wire::Row(wire::BaseKindOf(r.word));
    EXPECT_EQ(row.word, r.word);
    EXPECT_EQ(row.size, r.size) << r.word;
    EXPECT_EQ(row.isSigned(), r.isSigned) << r.word;
    EXPECT_EQ(row.cType, r.cType) << r.word;
    EXPECT_EQ(row.goType, r.goType) << r.word;
    BaseType field("x", row.kind);
    EXPECT_EQ(field.Kind(), r.word);
    EXPECT_EQ(field.Size(), r.size) << r.word;
  }
}

// An unknown word ends the process with code 2 instead of throwing util::Failure, so FailureText
// could not observe it; EXPECT_EXIT runs the statement in a child process.
TEST(SizesDeathTest, UnknownBaseTypeStops) {
  EXPECT_EXIT(wire::BaseKindOf("float64"), ::testing::ExitedWithCode(2), "Undefined size of basetype float64");
  // Words are matched by case, and the check already acts while a struct member is being built.
  EXPECT_EXIT(StructNewElementList("x", "UINT8"), ::testing::ExitedWithCode(2), "Undefined size of basetype UINT8");
}

// One line per field: variant, Name(), Kind(), Size().
std::string Describe(const Message& m) {
  std::string out;
  for (const Element& e : m.Elements) {
    const char* variant = std::visit(
        [](const auto& v) -> const char* {
          using T = std::decay_t<decltype(v)>;
          // T has been stripped of const and reference, otherwise none of these comparisons would
          // match.
          if constexpr (std::is_same_v<T, BaseType>) return "base";
          if constexpr (std::is_same_v<T, StructElement>) return "struct";
          if constexpr (std::is_same_v<T, EnumElement>) return "enum";
          if constexpr (std::is_same_v<T, ArrayType>) return "array";
        },
        e);
    out += std::string(variant) + " " + std::string(Name(e)) + " " + std::string(Kind(e)) + " " +
           std::to_string(Size(e)) + "\n";
  }
  return out + "total " + std::to_string(m.Size()) + "\n";
}

// Sizes are those on the wire, without alignment: P is 1 + 4 + 2 = 7 bytes, where a C compiler
// would usually pad the same members to 12. Q is 1 + 4 = 5.
TEST(Sizes, FieldsLieEndToEnd) {
  Registries reg;
  StructRef p = NewStruct(reg, "P", StructAppendElementList(
                                        StructAppendElementList(StructNewElementList("b", "bool"), "u", "uint32"),
                                        "i", "int16"));
  StructRef q = NewStruct(reg, "Q", StructAppendElementList(StructNewElementList("a", "uint8"), "b", "int32"));
  // The list itself is not used again; building it registers E, which the enum field below looks
  // up.
  ObjectList list = NewEnumList(reg, NewEnum("E", "uint16", NewEnumValueList("BIG", "0xFFFFFFFFF")));

  // The fields add up to 7 + 15 + 0 + 2 + 16 + 1 = 41. The array of length 0 stays in the message
  // as a field but takes no bytes.
  FieldList f = MessageNewStructList(reg, "p", "P");
  f = MessageAppendArrayOfStruct(reg, std::move(f), "qs", "3", "Q");
  f = MessageAppendArrayOfBaseType(std::move(f), "none", "0", "uint32");
  f = MessageAppendEnumList(reg, std::move(f), "e", "E");
  // A leading zero makes the length octal, so "010" means 8 entries of 2 bytes, 16 in all.
  f = MessageAppendArrayOfBaseType(std::move(f), "oct", "010", "uint16");
  f = MessageAppendElementList(std::move(f), "flag", "bool");
  Message m = NewMessage("M", "0x1", std::move(f));

  EXPECT_EQ(p->Size(), 7);
  EXPECT_EQ(Describe(m),
            "struct p P 7\n"
            "array qs FLORP 15\n"
            "array none FLORP 0\n"
            "enum e E 2\n"
            "array oct FLORP 16\n"
            "base flag bool 1\n"
            "total 41\n");

  const auto& oct = std::get<ArrayType>(m.Elements[4]);
  EXPECT_EQ(oct.Length, 8);
  EXPECT_EQ(std::get<wire::BaseKind>(oct.MyContentKind), wire::BaseKind::kUint16);
  const auto& qs = std::get<ArrayType>(m.Elements[1]);
  EXPECT_EQ(std::get<StructRef>(qs.MyContentKind), q);
  EXPECT_EQ(qs.EntrySize(), 5);
  const auto& e = std::get<EnumElement>(m.Elements[3]);
  EXPECT_EQ(e.ValidType(), wire::BaseKind::kUint16);
  // The value stays the text it was written as, even though it needs 36 bits and the carrier has
  // 16.
  EXPECT_EQ(e.Enum().Elements[0].Value, "0xFFFFFFFFF");
}

TEST(Sizes, DefinitionsAnswerForThemselves) {
  StructType s("P", {BaseType("a", wire::BaseKind::kInt8)});
  EnumType e("E", wire::BaseKind::kInt32, {{"A", "0xAb"}});
  // A definition and a field answer Kind() differently: the struct gives a fixed word and the enum
  // its carrier, while the fields p and e above give the definition's name.
  EXPECT_EQ(s.Kind(), "FLORP-STRUCT");
  EXPECT_EQ(s.Name(), "P");
  EXPECT_EQ(e.Kind(), "int32");
  EXPECT_EQ(e.Name(), "E");
  EXPECT_EQ(e.Size(), 4);
  EXPECT_EQ(e.Elements[0].Value, "0xAb");
}

TEST(Sizes, SaturateInsteadOfWrapping) {
  // One entry is 16 bytes wide, which puts the limit for its arrays at kMax / 16 entries.
  auto wide = std::make_shared<const StructType>(
      "W", std::vector<BaseType>{BaseType("a", wire::BaseKind::kUint64), BaseType("b", wire::BaseKind::kUint64)});
  // 4 * 2^62 is 2^64, which would wrap to 0 in 64 bits and make a huge array look empty.
  EXPECT_EQ(ArrayType("q", wire::BaseKind::kUint32, int64_t{1} << 62).Size(), kMax);
  // kMax / 16 + 1 is 2^59, and 16 times that is 2^63, one more than fits. The next line takes one
  // entry fewer and must come out exact.
  EXPECT_EQ(ArrayType("q", wide, kMax / 16 + 1).Size(), kMax);
  EXPECT_EQ(ArrayType("q", wide, kMax / 16).Size(), kMax / 16 * 16);
  EXPECT_EQ(ArrayType("q", wire::BaseKind::kUint32, 0).Size(), 0);

  Message m;
  // Each array is 2^62 bytes, so neither saturates alone; their sum 2^63 does. The extra byte then
  // checks that adding to a saturated total leaves it there.
  m.Elements.emplace_back(ArrayType("q", wire::BaseKind::kUint16, int64_t{1} << 61));
  m.Elements.emplace_back(ArrayType("r", wire::BaseKind::kUint16, int64_t{1} << 61));
  m.Elements.emplace_back(BaseType("a", wire::BaseKind::kUint8));
  EXPECT_EQ(m.Size(), kMax);

  // The first sum reaches kMax exactly, the second would pass it by one.
  EXPECT_EQ(SatAdd(kMax - 1, 1), kMax);
  EXPECT_EQ(SatAdd(kMax - 1, 2), kMax);
  // Zero is tried on both sides because an overflow check that divides by a factor has to handle
  // it first.
  EXPECT_EQ(SatMul(kMax, 0), 0);
  EXPECT_EQ(SatMul(0, kMax), 0);
  // kMax leaves a remainder of 1 when divided by 3, so this product is kMax - 1 and must not be
  // rounded up to the limit.
  EXPECT_EQ(SatMul(3, kMax / 3), kMax / 3 * 3);
  EXPECT_EQ(SatMul(3, kMax / 3 + 1), kMax);
}

}  // namespace
}  // namespace tavrel::ast
