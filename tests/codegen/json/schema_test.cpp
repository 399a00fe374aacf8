// The JSON output against the JSON Schema in docs/schema/, checked by a
// validator nobody here wrote (Debian's python3-jsonschema, run by
// /usr/bin/python3: a python3 first on PATH may lack Debian's modules),
// for schemas covering every field kind; and every byte a file name may
// hold read back by Python's json module.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "codegen/json/generator.hpp"
#include "support/files.hpp"
#include "support/process.hpp"
#include "parser/parser.hpp"
#include "support/example_network.hpp"
#include "support/nodes.hpp"

namespace {

namespace fs = std::filesystem;
namespace json = tavrel::codegen::json;
using tavrel::testing::Outcome;
using tavrel::testing::ReadFile;
using tavrel::testing::WriteFile;

const fs::path kSource = TAVREL_SOURCE_DIR;
const char* const kPython = "/usr/bin/python3";

class JsonSchema : public ::testing::Test {
 protected:
  void SetUp() override {
    if (::access(kPython, X_OK) != 0 || Check({"-c", "import jsonschema"}).status != 0) {
      std::fprintf(stderr, "*** SKIPPED: %s cannot import jsonschema (make deps installs python3-jsonschema) ***\n",
                   kPython);
      GTEST_SKIP() << "no jsonschema";
    }
    dir_ = fs::path(TAVREL_TEST_WORK_DIR) / ::testing::UnitTest::GetInstance()->current_test_info()->name();
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }

  Outcome Check(std::vector<std::string> args) {
    tavrel::testing::Launch launch;
    launch.program = kPython;
    launch.argv = {kPython};
    if (args[0] != "-c") launch.argv.push_back((kSource / "tests/codegen/json/check.py").string());
    launch.argv.insert(launch.argv.end(), args.begin(), args.end());
    return tavrel::testing::Run(launch);
  }

  // Writes the JSON of `definitions` as `name`; returns its path.
  // With `network`, the nodes of that network file's text.
  std::string Write(const std::string& name, const std::string& definitions, std::vector<std::string> sources = {},
                    const std::string& network = "") {
    tavrel::util::StringSink out;
    const auto schema = tavrel::parser::ParseDefinitions(definitions);
    json::Generate(schema,
                   {std::move(sources), network.empty() ? tavrel::wire::NodeMap()
                                                         : tavrel::testing::NetworkNodeMapOf(schema, network)},
                   out);
    WriteFile(dir_ / name, out.str());
    return (dir_ / name).string();
  }

  const std::string schema_ = (kSource / "docs/schema/tavrel.schema.json").string();
  fs::path dir_;
};

TEST_F(JsonSchema, OutputsAreValid) {
  std::vector<std::string> files = {
      Write("example.json", tavrel::testing::ReadExampleNetwork(kSource).definitions,
            tavrel::testing::ReadExampleNetwork(kSource).files),
      Write("network.json", ReadFile(kSource / "tests/codegen/samples/network.tavrel")),
      Write("nodes.json", tavrel::testing::ReadExampleNetwork(kSource).definitions, {},
            ReadFile(kSource / "examples/network.tavnet")),
      Write("kinds.json",
            "enum Level int8 { Low 1 High 0xFF }\n"
            "enum Odd uint8 { Octal 010 NotOctal 08 Bare 0x }\n"
            "enum Switch bool { Off 0 On 1 }\n"
            "struct Every { a bool b int8 c uint8 d int16 e uint16 f int32 g uint32 }\n"
            "message Nested 0x42s { first enum Level all struct Every none [0] struct Every one [1] struct Every "
            "sw enum Switch }\n"
            "message Arrays 0x7FFFFFFF { flags [5] bool ints [2] int32 zero [0] uint32 }\n"
            "message Empty 0x1 { nothing [0] uint8 } LEFT\n"
            "message a-b/c 0x2 { x/y-z uint8 } RIGHT\n"),
      Write("messages_only.json", "message M 0x0 { x uint8 }"),
      Write("enums_only.json", "enum E uint32 { A 0xFFFFFFFF }"),
  };
  std::vector<std::string> args = {"validate", schema_};
  args.insert(args.end(), files.begin(), files.end());
  Outcome r = Check(args);
  EXPECT_EQ(r.out + r.err, "");
  EXPECT_EQ(r.status, 0);
}

// The schema is strict enough to catch what a slip in the generator would
// write.
TEST_F(JsonSchema, RefusesWhatTheGeneratorMustNotWrite) {
  const std::string valid = ReadFile(Write("valid.json", "message M 0x200 { x [2] uint8 } LEFT", {},
                                           "node a 2 { send M }\nnode b 3 { receive M }\n"));
  const std::pair<std::string, std::string> slips[] = {
      {R"("dlc": 2,)", ""},                                          // a key missing
      {R"("route": "LEFT")", R"("route": "left")"},                  // a route other than LEFT or RIGHT
      {R"("frameLength": 2)", R"("frameLength": 9)"},                // no CAN FD length
      {R"("entry": "base", )", ""},                                  // an array without its entry kind
      {R"("size": 2,)", R"("size": 2, "colour": "red",)"},           // a key nobody described
      {R"("type": "uint8", "length")", R"("type": "uint64", "length")"},  // no base type of the language
      {R"("number": 2)", R"("number": 16)"},                         // no node number
      {R"("sends": [)", R"("sends": 1, "x": [)"},                    // a node's list not a list
  };
  int n = 0;
  for (const auto& [from, to] : slips) {
    std::string text = valid;
    const auto at = text.find(from);
    ASSERT_NE(at, std::string::npos) << from << " in\n" << valid;
    text.replace(at, from.size(), to);
    const std::string file = (dir_ / ("slip" + std::to_string(n++) + ".json")).string();
    WriteFile(file, text);
    Outcome r = Check({"validate", schema_, file});
    EXPECT_EQ(r.status, 1) << from << " -> " << to << "\n" << r.out << r.err;
    EXPECT_NE(r.out, "") << from;
  }
}

TEST_F(JsonSchema, EveryByteOfAFileNameReadsBack) {
  std::vector<std::string> sources;
  for (int b = 0; b < 256; ++b) sources.emplace_back(1, static_cast<char>(b));
  Outcome r = Check({"bytes", Write("bytes.json", "message M 0x0 { x uint8 }", sources)});
  EXPECT_EQ(r.out + r.err, "");
  EXPECT_EQ(r.status, 0);
}

}  // namespace
