// Whole DBC files of the sample network, byte for byte against files
// reviewed by eye (support/golden.hpp), and every name or identifier a DBC file cannot hold, refused
// before a byte is written.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "codegen/dbc/generator.hpp"
#include "diag/diagnostic.hpp"
#include "support/files.hpp"
#include "support/golden.hpp"
#include "parser/parser.hpp"
#include "support/nodes.hpp"

namespace {

namespace fs = std::filesystem;
namespace dbc = tavrel::codegen::dbc;
namespace wire = tavrel::wire;
using tavrel::testing::ReadFile;

const fs::path kCodegen = fs::path(TAVREL_SOURCE_DIR) / "tests" / "codegen";

void CheckGolden(const std::string& actual, const std::string& name) {
  tavrel::testing::CheckGolden(actual, kCodegen / "dbc" / "golden" / name);
}

dbc::Options OptionsFor(const tavrel::ast::Tavrel& schema, const std::vector<std::string>& nodes,
                        std::vector<std::string> sources = {}) {
  return {tavrel::testing::NodeMapOf(schema, nodes), std::move(sources)};
}

TEST(DbcGolden, SampleNetwork) {
  auto schema = tavrel::parser::ParseDefinitions(ReadFile(kCodegen / "samples" / "network.tavrel"));
  struct Case {
    std::vector<std::string> nodes;
    std::vector<std::string> sources;
    const char* golden;
  };
  const Case cases[] = {
      // Limits is received by the logger only, so two nodes may send it:
      // no transmitter. A quote in a file name becomes a single quote.
      {{"sensor=Command", "controller=Status", "logger=Status,Command,Limits"},
       {"samples/network.tavrel", "more \"defs\".tavrel"},
       "network.dbc"},
      // Without nodes: no BU_ names, every transmitter and receiver unknown.
      {{}, {}, "network_no_nodes.dbc"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.golden);
    tavrel::util::StringSink out;
    EXPECT_TRUE(dbc::Generate(schema, OptionsFor(schema, c.nodes, c.sources), out).empty());
    CheckGolden(out.str(), c.golden);
  }
}

// A finding as "text @ placed text" ("@" alone without a place), with its
// notes the same way, so that a case shows what is blamed and where.
std::string Shown(const tavrel::diag::Diagnostic& d, const std::string& input) {
  std::string out = d.text + " @";
  if (d.at) out += " " + input.substr(static_cast<std::size_t>(d.at->offset), static_cast<std::size_t>(d.at->length));
  for (const auto& note : d.notes) out += " | " + Shown(note, input);
  return out;
}

std::vector<std::string> Findings(const std::string& input, const std::vector<std::string>& nodes, bool* refused) {
  auto schema = tavrel::parser::ParseDefinitions(input);
  dbc::File file(schema, OptionsFor(schema, nodes));
  std::vector<std::string> out;
  for (const auto& d : file.findings()) {
    out.push_back(std::string(d.severity == tavrel::diag::Severity::kError ? "error: " : "warning: ") +
                  Shown(d, input));
  }
  *refused = file.refused();
  if (!*refused) {
    tavrel::util::StringSink sink;
    file.Write(sink);
    EXPECT_NE(sink.str(), "");
  }
  return out;
}

TEST(Dbc, RefusesWhatADbcFileCannotHoldOnTheText) {
  struct Case {
    std::string schema;
    std::vector<std::string> nodes;
    std::vector<std::string> findings;
  };
  const std::string charset = "DBC names hold only letters, digits and '_'";
  const Case cases[] = {
      {"message a-b 0x1 { x uint8 }", {}, {"error: message name 'a-b' is no DBC name: it holds '-'; " + charset + " @ a-b"}},
      // A member of a struct is blamed once, where the struct defines it,
      // with a note at the first field that holds it.
      {"struct P { a/b uint8 } message M 0x1 { p [2] struct P } message N 0x2 { q struct P }",
       {},
       {"error: struct member name 'a/b' is no DBC name: it holds '/'; " + charset +
        " @ a/b | it is part of signal 'p_0_a/b' of message 'M' here @ p"}},
      {"message M 0x1 { x-y [3] uint8 }", {},
       {"error: signal name 'x-y_0' is no DBC name: it holds '-'; " + charset + " @ x-y"}},
      {"message BO_ 0x1 { x uint8 }", {}, {"error: message name 'BO_' is no DBC name: it is a keyword of the DBC format @ BO_"}},
      {"message M 0x1 { VAL_ uint8 }", {}, {"error: signal name 'VAL_' is no DBC name: it is a keyword of the DBC format @ VAL_"}},
      {"message M 0x1 { x uint8 }", {"1st=M", "a\tb=", "n\xc3\xa9=", "Vector__XXX="},
       {"error: -node name '1st' is no DBC name: it starts with a digit @",
        "error: -node name 'a\tb' is no DBC name: it holds a control character; " + charset + " @",
        "error: -node name 'n\xc3\xa9' is no DBC name: it holds a character that is not ASCII; " + charset + " @",
        "error: -node name 'Vector__XXX' is no DBC name: it is a keyword of the DBC format @"}},
      // Two fields of a message may share a name, and a flattened path may
      // meet a field's name: a DBC message holds one signal per name.
      {"message M 0x1 { x uint8 x uint8 }", {},
       {"error: signal name 'x' is given twice in message 'M'; a DBC message holds one signal of a name @ x | the "
        "first comes from here @ x"}},
      {"struct S { b uint8 } message M 0x1 { a_b uint8 a struct S }", {},
       {"error: signal name 'a_b' is given twice in message 'M'; a DBC message holds one signal of a name @ a | the "
        "first comes from here @ a_b"}},
      {"message S_3 0x1 { x uint8 } message S 0x20s { x uint8 }", {},
       {"error: message name 'S_3' is also the DBC name of sourced message 'S' sent by node 3 @ S_3 | 'S' is "
        "defined here @ S"}},
      {"message S 0x20s { x uint8 } message S_15 0x1 { x uint8 }", {},
       {"error: message name 'S_15' is also the DBC name of sourced message 'S' sent by node 15 @ S_15 | 'S' is "
        "defined here @ S"}},
      {"message M 0x20000000 { x uint8 }", {},
       {"error: identifier 0x20000000 does not fit the 29 bits of a CAN identifier @ 0x20000000"}},
      {"message M 0x7FFFFFFs { x uint8 }", {},
       {"error: the identifiers of sourced message 'M' reach 0x7FFFFFFF, beyond the 29 bits of a CAN identifier @ "
        "0x7FFFFFFs"}},
      // Reported once per enum, at the value, before the message that uses it.
      {"enum E uint8 { A 1 B 08 } message M 0x1 { e enum E f enum E } message N 0x2 { x-y uint8 }", {},
       {"error: the value '08' of 'B' is no number C reads, so a VAL_ table cannot hold it @ 08",
        "error: signal name 'x-y' is no DBC name: it holds '-'; " + charset + " @ x-y"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.schema);
    bool refused = false;
    EXPECT_EQ(Findings(c.schema, c.nodes, &refused), c.findings);
    EXPECT_TRUE(refused);
    // Generate hands back an error and writes nothing.
    auto schema = tavrel::parser::ParseDefinitions(c.schema);
    tavrel::util::StringSink out;
    EXPECT_TRUE(tavrel::codegen::HasError(dbc::Generate(schema, OptionsFor(schema, c.nodes), out)));
    EXPECT_EQ(out.str(), "");
  }
}

TEST(Dbc, AcceptsTheEdgesOfWhatItRefuses) {
  // The last 29-bit block, an enum with a value C cannot read that no
  // field uses, names of every allowed character, names like a sourced
  // message's copies but for no node number.
  auto schema = tavrel::parser::ParseDefinitions(
      "enum Unused uint8 { A 08 } message Top_9 0x1FFFFFFs { x_9 uint8 } message m 0x1FFFFFEF { X_ uint8 }"
      "message Top_9_16 0x2 { x uint8 } message Top_9_03 0x3 { x uint8 }");
  tavrel::util::StringSink out;
  EXPECT_TRUE(dbc::Generate(schema, OptionsFor(schema, {"n_1=m"}), out).empty());
  EXPECT_NE(out.str().find("BO_ 2684354559 Top_9_15: 1 n_1\n"), std::string::npos) << out.str();
  EXPECT_NE(out.str().find("BO_ 2684354543 m: 1 Vector__XXX\n"), std::string::npos);
  EXPECT_NE(out.str().find("BO_ 2 Top_9_16: 1 n_1\n"), std::string::npos);
  EXPECT_NE(out.str().find("BO_ 3 Top_9_03: 1 n_1\n"), std::string::npos);
}

TEST(Dbc, WarnsAboutNamesPastThirtyTwoCharacters) {
  // A sourced message's longest copy name counts; an array of structs
  // warns once per field.
  const std::string name32(32, 'm'), name30(30, 's'), field33(33, 'f');
  const std::string input = "struct P { a uint8 b uint8 }\nmessage " + name32 + " 0x1 { x uint8 }\nmessage " + name30 +
                            " 0x10s { " + field33 + " uint8 " + std::string(29, 'p') + " [2] struct P }";
  bool refused = true;
  const std::string tail = " characters; some tools keep only the first 32 @ ";
  EXPECT_EQ(Findings(input, {std::string(33, 'n') + "=" + name32}, &refused),
            (std::vector<std::string>{
                "warning: -node name '" + std::string(33, 'n') + "' has 33 characters; some tools keep only the first 32 @",
                "warning: message name '" + name30 + "_15' has 33" + tail + name30,
                "warning: signal name '" + field33 + "' has 33" + tail + field33,
                "warning: signal name '" + std::string(29, 'p') + "_0_a' has 33" + tail + std::string(29, 'p'),
            }));
  EXPECT_FALSE(refused);
}

}  // namespace
