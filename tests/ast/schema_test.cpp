// The assembled root, the registries, and the object list's value semantics.
#include <gtest/gtest.h>

#include "support/schema.hpp"

namespace tavrel::ast {
namespace {

using namespace tavrel::testing;

// The auto parameter lets one helper serve the struct and the enum table. A space follows each
// name, the last included, hence "B A " in the expectations.
std::string Names(const auto& table) {
  std::string out;
  for (const auto& def : table.InOrder()) out += std::string(def->Name()) + " ";
  return out;
}

// The kinds are interleaved and the names are out of alphabetical order, so a table that sorted
// its entries or took them from the wrong kind would show up in the text.
TEST(Schema, RootKeepsInputOrderAndSharesDefinitions) {
  Registries reg;
  ObjectList list = NewStructList(NewStruct(reg, "B", StructNewElementList("x", "int8")));
  list = AppendMessageToObjectList(std::move(list), NewMessage("M2", "2", MessageNewElementList("a", "uint8")));
  list = AppendEnumToObjectList(reg, std::move(list), NewEnum("Z", "uint8", NewEnumValueList("ZA", "1")));
  list = AppendStructToObjectList(std::move(list), NewStruct(reg, "A", StructNewElementList("y", "uint16")));
  list = AppendEnumToObjectList(reg, std::move(list), NewEnum("C", "int16", NewEnumValueList("CA", "1")));
  // The three fields take 2 bytes for A, 1 for Z and 2 for two entries of B, which is the 5 at the
  // end of M1's summary line. Its identifier 0x3s gives 3 * 16 = 48.
  FieldList f = MessageNewStructList(reg, "a", "A");
  f = MessageAppendEnumList(reg, std::move(f), "z", "Z");
  f = MessageAppendArrayOfStruct(reg, std::move(f), "bs", "2", "B");
  list = AppendMessageToObjectList(std::move(list),
                                   NewMessageWithRouteTag("M1", "0x3s", std::move(f), std::string_view("RIGHT")));

  Tavrel root = NewTavrel(std::move(list));
  EXPECT_EQ(Names(root.Structs), "B A ");
  EXPECT_EQ(Names(root.Enums), "Z C ");
  EXPECT_EQ(Summary(root),
            "struct B 1\n"
            "struct A 2\n"
            "enum Z uint8\n"
            "enum C int16\n"
            "message M2 2 1\n"
            "message M1 48 sourced RIGHT 5\n");

  // Addresses are compared, not contents: the fields must refer to the very definitions held in
  // the root's tables, and an equal copy would fail.
  const Message& m1 = root.Messages[1];
  EXPECT_EQ(&std::get<StructElement>(m1.Elements[0]).Struct(), root.Structs.Find("A").get());
  EXPECT_EQ(&std::get<EnumElement>(m1.Elements[1]).Enum(), root.Enums.Find("Z").get());
  EXPECT_EQ(std::get<StructRef>(std::get<ArrayType>(m1.Elements[2]).MyContentKind), root.Structs.Find("B"));
}

TEST(Schema, EnumIsRegisteredWhenItJoinsTheList) {
  Registries reg;
  EnumRef e = NewEnum("E", "uint8", NewEnumValueList("A", "0"));
  // NewEnum takes no registries, so at this point E exists but cannot be looked up by a field.
  EXPECT_EQ(FailureText([&] { MessageNewEnumList(reg, "e", "E"); }), "enum E is not defined");

  ObjectList list = NewEnumList(reg, e);
  EXPECT_EQ(reg.definedEnums.Find("E"), e);

  // A refused duplicate leaves the registered definition alone.
  EnumRef again = NewEnum("E", "uint32", NewEnumValueList("B", "1"));
  EXPECT_EQ(FailureText([&] { AppendEnumToObjectList(reg, std::move(list), again); }),
            "name of enum E is not unique");
  // Comparing with e tells the two definitions apart, since both are named E and differ in carrier
  // and values.
  EXPECT_EQ(reg.definedEnums.Find("E"), e);
}

TEST(Schema, StructIsRegisteredWhenComplete) {
  Registries reg;
  StructRef s = NewStruct(reg, "P", StructNewElementList("a", "uint8"));
  EXPECT_EQ(reg.definedStructs.Find("P"), s);
  // No object list is involved here; the duplicate is refused by NewStruct itself from what the
  // registries hold.
  EXPECT_EQ(FailureText([&] { NewStruct(reg, "P", StructNewElementList("b", "uint32")); }),
            "name of struct P is not unique");
  EXPECT_EQ(reg.definedStructs.Find("P"), s);

  // After a reset the name P is free again, so the same definition that was refused above is
  // accepted.
  reg.Reset();
  EXPECT_TRUE(reg.definedStructs.InOrder().empty());
  EXPECT_NO_THROW(NewStruct(reg, "P", StructNewElementList("b", "uint32")));
}

// A copied list must not see what is appended to the other copy.
TEST(Schema, CopiedListsCheckIndependently) {
  // Both lists share these registries, yet E can be joined to each of them: the uniqueness check
  // for enums goes by the list, not by what is registered.
  Registries reg;
  ObjectList original = NewMessageList(NewMessage("A", "1", MessageNewElementList("a", "uint8")));
  ObjectList copy = original;
  copy = AppendMessageToObjectList(std::move(copy), NewMessage("B", "2", MessageNewElementList("a", "uint8")));
  copy = AppendEnumToObjectList(reg, std::move(copy), NewEnum("E", "uint8", NewEnumValueList("A", "0")));

  // B and E were already added to the copy. If the two lists shared their indexes, these calls
  // would throw as duplicates.
  original = AppendMessageToObjectList(std::move(original), NewMessage("B", "2", MessageNewElementList("a", "uint8")));
  original = AppendEnumToObjectList(reg, std::move(original), NewEnum("E", "uint8", NewEnumValueList("A", "0")));
  EXPECT_EQ(Summary(NewTavrel(original)), "enum E uint8\nmessage A 1 1\nmessage B 2 1\n");
  EXPECT_EQ(Summary(NewTavrel(copy)), "enum E uint8\nmessage A 1 1\nmessage B 2 1\n");
}

// The indexes must report the same first clash as a walk would, also far
// down a long list.
TEST(Schema, FirstClashInALongList) {
  Registries reg;
  std::optional<ObjectList> list;
  for (int i = 0; i < 5000; ++i) {
    // Identifiers are 16 apart, starting at 1, so message number i sits at offset 1 in the block
    // of sixteen that a sourced identifier i would own. That makes a clash by identifier easy to
    // aim at any position.
    list = Join(reg, std::move(list), Msg("M" + std::to_string(i), std::to_string(16 * i + 1)));
  }
  // 0xFA0s owns 64000..64015, so it clashes by identifier with M4000
  // (64001), but M3000 comes earlier and clashes by name.
  EXPECT_EQ(FailureText([&] { Join(reg, list, Msg("M3000", "0xFA0s")); }), "message name M3000 is not unique");
  // 0xBB8s owns 48000..48015: M3000 (48001) clashes by identifier before
  // M4000 clashes by name.
  EXPECT_EQ(FailureText([&] { Join(reg, list, Msg("M4000", "0xBB8s")); }), "messageid 48000 is not unique");
}

}  // namespace
}  // namespace tavrel::ast
