// Whole DBC files of the sample network, byte for byte against files
// reviewed by eye (rewrite them with DBC_UPDATE_GOLDEN=1 and review the
// diff), and every name or identifier a DBC file cannot hold, refused
// before a byte is written.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "codegen/dbc/generator.hpp"
#include "support/files.hpp"
#include "parser/parser.hpp"
#include "util/failure.hpp"

namespace {

namespace fs = std::filesystem;
namespace dbc = tavrel::codegen::dbc;
namespace layout = tavrel::layout;
using tavrel::testing::ReadFile;

const fs::path kCodegen = fs::path(TAVREL_SOURCE_DIR) / "tests" / "codegen";

void CheckGolden(const std::string& actual, const std::string& name) {
  fs::path file = kCodegen / "dbc" / "golden" / name;
  if (std::getenv("DBC_UPDATE_GOLDEN") != nullptr) {
    tavrel::testing::WriteFile(file, actual);
    ADD_FAILURE() << "rewrote " << file << ": review it";
    return;
  }
  EXPECT_EQ(actual, ReadFile(file)) << name;
}

dbc::Options OptionsFor(const tavrel::ast::Tavrel& schema, const std::vector<std::string>& nodes,
                        std::vector<std::string> sources = {}) {
  std::vector<layout::Node> parsed;
  for (const std::string& n : nodes) parsed.push_back(layout::ParseNode(n));
  return {layout::NodeMap(schema, parsed), std::move(sources)};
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
    EXPECT_EQ(dbc::Generate(schema, OptionsFor(schema, c.nodes, c.sources), out), std::vector<std::string>{});
    CheckGolden(out.str(), c.golden);
  }
}

TEST(Dbc, RefusesWhatADbcFileCannotHold) {
  struct Case {
    const char* schema;
    std::vector<std::string> nodes;
    const char* error;
  };
  const Case cases[] = {
      {"message a-b 0x1 { x uint8 }", {},
       "message a-b is not a DBC identifier: use letters, digits and _ only, and no digit first"},
      {"struct P { a/b uint8 } message M 0x1 { p [2] struct P }", {},
       "message M: signal p_0_a/b (field p[0].a/b) is not a DBC identifier: use letters, digits and _ only, and no "
       "digit first"},
      {"message BO_ 0x1 { x uint8 }", {}, "message BO_ is a keyword of the DBC format"},
      {"message M 0x1 { VAL_ uint8 }", {}, "message M: signal VAL_ (field VAL_) is a keyword of the DBC format"},
      {"message M 0x1 { x uint8 }", {"1st=M"},
       "node 1st is not a DBC identifier: use letters, digits and _ only, and no digit first"},
      {"message M 0x1 { x uint8 }", {"Vector__XXX=M"}, "node Vector__XXX is a keyword of the DBC format"},
      // Two fields of a message may share a name, and a flattened path may
      // meet a field's name: a DBC message holds one signal per name.
      {"message M 0x1 { x uint8 x uint8 }", {}, "message M: two fields give the signal name x"},
      {"struct S { b uint8 } message M 0x1 { a_b uint8 a struct S }", {},
       "message M: two fields give the signal name a_b"},
      {"message S_3 0x1 { x uint8 } message S 0x20s { x uint8 }", {},
       "message S_3: the name is also the DBC name of sourced message S sent by node 3"},
      {"message S 0x20s { x uint8 } message S_15 0x1 { x uint8 }", {},
       "message S_15: the name is also the DBC name of sourced message S sent by node 15"},
      {"message M 0x20000000 { x uint8 }", {},
       "message M: identifier 0x20000000 does not fit the 29 bits of a CAN identifier"},
      {"message M 0x7FFFFFFs { x uint8 }", {},
       "message M: identifier 0x7FFFFFFF does not fit the 29 bits of a CAN identifier"},
      {"enum E uint8 { A 1 B 08 } message M 0x1 { e enum E }", {}, "enum E: the value 08 of B is not a number"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.schema);
    auto schema = tavrel::parser::ParseDefinitions(c.schema);
    tavrel::util::StringSink out;
    try {
      dbc::Generate(schema, OptionsFor(schema, c.nodes), out);
      ADD_FAILURE() << "accepted";
    } catch (const tavrel::util::Failure& f) {
      EXPECT_EQ(f.what(), std::string(c.error));
    }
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
  EXPECT_EQ(dbc::Generate(schema, OptionsFor(schema, {"n_1=m"}), out), std::vector<std::string>{});
  EXPECT_NE(out.str().find("BO_ 2684354559 Top_9_15: 1 n_1\n"), std::string::npos) << out.str();
  EXPECT_NE(out.str().find("BO_ 2684354543 m: 1 Vector__XXX\n"), std::string::npos);
  EXPECT_NE(out.str().find("BO_ 2 Top_9_16: 1 n_1\n"), std::string::npos);
  EXPECT_NE(out.str().find("BO_ 3 Top_9_03: 1 n_1\n"), std::string::npos);
}

TEST(Dbc, WarnsAboutNamesPastThirtyTwoCharacters) {
  const std::string name32(32, 'm'), name30(30, 's'), field33(33, 'f');
  auto schema = tavrel::parser::ParseDefinitions("message " + name32 + " 0x1 { x uint8 }\nmessage " + name30 +
                                                 " 0x10s { " + field33 + " uint8 }");
  tavrel::util::StringSink out;
  auto warnings = dbc::Generate(schema, OptionsFor(schema, {std::string(33, 'n') + "=" + name32}), out);
  EXPECT_EQ(warnings, (std::vector<std::string>{
                          "node " + std::string(33, 'n') + " has 33 characters; some tools keep only the first 32",
                          "message name " + name30 + "_15 has 33 characters; some tools keep only the first 32",
                          "message " + name30 + ": signal " + field33 + " (field " + field33 +
                              ") has 33 characters; some tools keep only the first 32",
                      }));
  EXPECT_NE(out.str(), "");
}

}  // namespace
