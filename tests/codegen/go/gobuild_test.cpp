// Every Go file the generator writes compiles, and its methods put the
// fields on the wire big-endian, in field order, and read them back.
#include <gtest/gtest.h>

#include <cstdint>

#include "codegen/go/generate.hpp"
#include "codegen/go/rawtext.hpp"
#include "support/gotool.hpp"

namespace gogen_test {
namespace {

// One vet run over ./... covers all cases, since each package gets a directory of its own below
// the module.
TEST(GoBuild, GeneratedFilesPassVet) {
  GOTOOL_REQUIRE(go, "go");
  gotool::fs::path dir = gotool::WorkDir();
  gotool::WriteModule(dir);

  // Go refuses a file with an unused import, so schemas that leave the methods little or nothing
  // to write stand beside the full example.
  const std::vector<std::pair<std::string, Schema>> cases = {
      {"enumsonly", {Enum("Mode")}},
      {"structsonly", {Struct("Unused", {{"a", "bool"}})}},
      {"skippedonly",
       {Enum("Mode"), Struct("P", {{"x", "int8"}}),
        Msg("Skipped", "0x100", {EnumField("e", "Mode"), Array("a", "2", "bool"), StructArray("sa", "2", "P")})}},
      {"example", kExample},
  };
  for (const auto& [package, schema] : cases) {
    Output out = Generate(schema);
    ASSERT_TRUE(out.ok) << package;
    WriteFile(dir / package / "tavrel.go", out.go);
  }
  Outcome vet = gotool::Run({go, "vet", "./..."}, dir);
  std::string output = vet.out + vet.err;
  EXPECT_EQ(vet.status, 0) << output;
  // Checked apart from the status, so that a run that prints something fails even when it exits
  // with 0.
  EXPECT_EQ(output, "");
}

// A field and the value the Go test gives it.
struct Value {
  std::string name;  // as defined
  std::string word;
  // An int64_t holds both ends needed here, -128 of an int8 and 4000000000 of a uint32; a bool is
  // 0 or 1.
  int64_t value;
};

// Big-endian two's complement, computed here rather than by the generator.
void AppendBytes(std::string& out, const Value& v) {
  // The suffix "int8" also matches uint8, and "16" matches int16 and uint16; a word that matches
  // nothing counts as four bytes.
  int size = v.word == "bool" || v.word.ends_with("int8") ? 1 : v.word.ends_with("16") ? 2 : 4;
  for (int i = size - 1; i >= 0; --i) {
    // The text must already end in the opening brace of the literal, which suppresses the first
    // comma. The cast to unsigned keeps the two's complement bits: -300 as int16 is 0xFED4, so i =
    // 1 appends 254 and i = 0 appends 212.
    out += (out.empty() || out.back() == '{' ? "" : ", ") +
           std::to_string((static_cast<uint64_t>(v.value) >> (8 * i)) & 0xFF);
  }
}

std::string GoValue(const Value& v) {
  // Go has no conversion from a number to bool, so 0 and 1 must become words.
  return v.word == "bool" ? (v.value ? "true" : "false") : std::to_string(v.value);
}

// One pass over the tables builds the schema, the Go literals and the expected bytes together, so
// the three cannot drift apart; Go then checks both directions.
TEST(GoBuild, MarshalWritesBigEndianFieldsInOrderAndUnMarshalReadsThemBack) {
  GOTOOL_REQUIRE(go, "go");
  gotool::fs::path dir = gotool::WorkDir();
  gotool::WriteModule(dir);

  const std::vector<Value> posMembers = {{"x", "int16", -2}, {"y", "uint32", 4000000000}, {"ok", "bool", 1}};
  const std::vector<Value> tinyMembers = {{"t", "int8", -128}};
  std::vector<Member> posWords, tinyWords;
  for (const Value& v : posMembers) posWords.emplace_back(v.name, v.word);
  for (const Value& v : tinyMembers) tinyWords.emplace_back(v.name, v.word);
  Schema s = {Struct("pos", posWords), Struct("Tiny", tinyWords), Enum("Mode", "uint16")};

  // Each message: fields as (value or struct), in order; struct fields are
  // marked by a word naming the struct.
  struct FieldValue {
    std::string name;
    std::string word;  // base-type word, or "pos"/"Tiny"
    // Not read for a struct field, whose values come from posMembers or tinyMembers; hence the 0
    // at p and q.
    int64_t value;
  };
  struct MessageValues {
    std::string name;
    std::vector<FieldValue> fields;
  };
  const std::vector<MessageValues> msgs = {
      {"Mixed",
       {{"a", "int8", -2},
        {"b", "uint8", 200},
        {"p", "pos", 0},
        {"c", "int16", -300},
        {"d", "uint16", 0xBEEF},
        {"e", "int32", -70000},
        {"f", "uint32", 0x01020304},
        {"g", "bool", 1},
        {"q", "Tiny", 0},
        {"h", "bool", 0}}},
      {"single", {{"only", "uint32", 0xFFFFFFFF}}},
      {"Extremes", {{"lo", "int32", INT32_MIN}, {"hi", "int32", INT32_MAX}, {"z", "uint16", 0}}},
  };

  // The test calls the generated types without a qualifier, so its package clause has to be that
  // of the generated file.
  std::string goTest =
      "package tavrelgen\n\nimport (\n\t\"bytes\"\n\t\"testing\"\n)\n\n"
      "func check(t *testing.T, name string, got, want []byte) {\n"
      "\tif !bytes.Equal(got, want) {\n\t\tt.Errorf(\"%s: wrote % x, want % x\", name, got, want)\n\t}\n}\n\n"
      "func TestRoundTrip(t *testing.T) {\n";
  for (const MessageValues& m : msgs) {
    std::vector<Field> fields;
    std::string literal = m.name + "{";
    std::string wire = "[]byte{";
    for (const FieldValue& f : m.fields) {
      // Takes the generator's own spelling of field names, while struct and message names go into
      // the literal as defined.
      literal += (literal.back() == '{' ? "" : ", ") + codegen::go::Capitalise(f.name) + ": ";
      if (f.word == "pos" || f.word == "Tiny") {
        // A struct field travels member by member, marked by an enum and
        // an array around it that must not show up on the wire.
        const auto& members = f.word == "pos" ? posMembers : tinyMembers;
        fields.push_back(EnumField(f.name + "_mode", "Mode"));
        fields.push_back(StructField(f.name, f.word));
        fields.push_back(Array(f.name + "_arr", "3", "uint8"));
        literal += f.word + "{";
        for (const Value& v : members) {
          literal += (literal.back() == '{' ? "" : ", ") + codegen::go::Capitalise(v.name) + ": " + GoValue(v);
          AppendBytes(wire, v);
        }
        literal += "}";
      } else {
        Value v{f.name, f.word, f.value};
        fields.push_back(Base(f.name, f.word));
        literal += GoValue(v);
        AppendBytes(wire, v);
      }
    }
    // The two structs and the enum are already in s, so the messages get 259, 260 and 261,
    // distinct because s grows by one each time.
    s.push_back(Msg(m.name, std::to_string(0x100 + s.size()), std::move(fields)));
    // The Go braces give each message its own scope, so in, want, buf and out can be declared
    // again.
    goTest += "\t{\n\t\tin := " + literal + "}\n\t\twant := " + wire +
              "}\n"
              "\t\tvar buf bytes.Buffer\n\t\tin.Marshal(&buf)\n\t\tcheck(t, \"" +
              m.name +
              "\", buf.Bytes(), want)\n"
              "\t\tvar out " +
              m.name +
              "\n\t\tout.UnMarshal(bytes.NewReader(want))\n"
              "\t\tif out != in {\n\t\t\tt.Errorf(\"" +
              m.name + ": read %+v, want %+v\", out, in)\n\t\t}\n\t}\n";
  }
  goTest += "}\n";

  Output out = Generate(s);
  ASSERT_TRUE(out.ok) << out.notes;
  WriteFile(dir / "roundtrip" / "tavrel.go", out.go);
  WriteFile(dir / "roundtrip" / "roundtrip_test.go", goTest);
  Outcome test = gotool::Run({go, "test", "./..."}, dir);
  EXPECT_EQ(test.status, 0) << test.out << test.err << goTest;
}

}  // namespace
}  // namespace gogen_test
