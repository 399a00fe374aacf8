// Two nodes generated from one schema with complementary receive lists, each
// compiled by the system C compiler into its own program (two generated
// nodes cannot share one), exchange frames through files: every message one
// node sends, the other decodes and hands to its handler. The programs run
// under AddressSanitizer and UndefinedBehaviorSanitizer, so a misaligned
// access, an invalid bool or an out-of-bounds write in generated code fails
// the run.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "codegen/c/generator.hpp"
#include "codegen/c/node_harness.hpp"
#include "parser/parser.hpp"
#include "support/files.hpp"
#include "support/process.hpp"

namespace {

namespace fs = std::filesystem;
namespace ast = tavrel::ast;
using cgen_test::FrameLine;
using cgen_test::MakeSample;
using tavrel::testing::Outcome;
using tavrel::testing::ReadFile;
using tavrel::testing::WriteFile;

const fs::path kSource = fs::path(TAVREL_SOURCE_DIR) / "tests" / "codegen" / "c";
using Args = std::vector<std::string>;

Args operator+(Args a, const Args& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

const Args kSanitize = {"-g", "-fsanitize=address,undefined", "-fno-sanitize-recover=all", "-fno-omit-frame-pointer"};
// What a firmware build would use; the generated source needs no
// relaxing. In C++ the header's record of a message whose only field is a
// zero-length array has size 1 instead of 0, which clang reports
// (-Wextern-c-compat); that record is only ever passed by pointer.
const Args kCFlags = Args{"-std=gnu11", "-Wall", "-Werror"} + kSanitize;
const Args kCxxFlags = Args{"-std=c++20", "-Wall", "-Wextra", "-Werror", "-Wno-extern-c-compat"} + kSanitize;

// Runs argv (argv[0] a path) in `dir` with `input` on standard input.
Outcome RunIn(const fs::path& dir, const Args& argv, const std::string& input = "") {
  tavrel::testing::Launch launch;
  launch.program = argv.at(0);
  launch.argv = argv;
  launch.cwd = dir;
  launch.input = input;
  return tavrel::testing::Run(launch);
}

std::string CommandLine(const Args& argv) {
  std::string line;
  for (const std::string& arg : argv) line += (line.empty() ? "" : " ") + arg;
  return line;
}

bool Executable(const char* path) { return access(path, X_OK) == 0; }

ast::Tavrel ParseSchema(const std::string& file) {
  return tavrel::parser::ParseDefinitions(ReadFile(kSource / "schemas" / file));
}

unsigned MaskOf(const ast::Message& m) {
  if (m.RouteTag == "LEFT") return 1;
  if (m.RouteTag == "RIGHT") return 2;
  return 3;
}

std::string HexText(uint32_t v) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "0x%x", static_cast<unsigned>(v));
  return buf;
}

// One generated node, compiled and linked with the driver stub and harness.
struct Node {
  fs::path dir;
  fs::path program;
  std::set<std::string> receive;
  int id = 0;  // this node's number
};

Node BuildNode(const ast::Tavrel& schema, const fs::path& dir, const std::set<std::string>& receive, int id) {
  fs::remove_all(dir);
  fs::create_directories(dir);
  tavrel::util::StringSink source, header;
  const tavrel::codegen::c::Options options{"v2.2.0", "tavrel.h", {receive.begin(), receive.end()}};
  tavrel::codegen::c::GenerateHeader(schema, options, header);
  tavrel::codegen::c::GenerateSource(schema, options, source);
  WriteFile(dir / "tavrel.h", header.str());
  WriteFile(dir / "node.c", source.str());
  WriteFile(dir / "harness.cpp", cgen_test::HarnessSource(schema.Messages, receive));

  const fs::path fw = kSource / "firmware";
  const Args includes = {"-I.", "-I" + fw.string()};
  const Args cc = Args{CGEN_C_COMPILER} + kCFlags + includes;
  const Args cxx = Args{CGEN_CXX_COMPILER} + kCxxFlags + includes;
  for (const Args& step : {
           cc + Args{"-c", "node.c", "-o", "node.o"},
           cc + Args{"-c", (fw / "fd_can_stub.c").string(), "-o", "stub.o"},
           cxx + Args{"-c", "harness.cpp", "-o", "harness.o"},
           cxx + Args{"-c", (fw / "node_main.cpp").string(), "-o", "main.o"},
           Args{CGEN_CXX_COMPILER} + kSanitize + Args{"node.o", "stub.o", "harness.o", "main.o", "-o", "node"},
       }) {
    Outcome r = RunIn(dir, step);
    EXPECT_EQ(r.status, 0) << CommandLine(step) << "\n" << r.out << r.err;
    if (r.status != 0) {
      break;
    }
  }
  return {dir, dir / "node", receive, id};
}

struct Case {
  const char* name;
  const char* schema;
  std::set<std::string> receiveA;  // node B receives every other message
};

void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

class CGenRoundTrip : public ::testing::TestWithParam<Case> {
 protected:
  void SetUp() override {
    if (!Executable(CGEN_C_COMPILER) || !Executable(CGEN_CXX_COMPILER)) {
      GTEST_SKIP() << "NO C COMPILER: cannot check generated C (looked for " << CGEN_C_COMPILER << " and "
                   << CGEN_CXX_COMPILER << ")";
    }
  }

  // `from` sends every message it does not receive; `to` must decode each.
  void Exchange(const ast::Tavrel& schema, const Node& from, const Node& to) {
    SCOPED_TRACE("node " + std::to_string(from.id) + " sends to node " + std::to_string(to.id));
    std::string frames, mutated, handled, handledMutated;
    for (size_t i = 0; i < schema.Messages.size(); ++i) {
      const ast::Message& m = schema.Messages[i];
      if (from.receive.count(m.Name)) {
        continue;
      }
      ASSERT_EQ(to.receive.count(m.Name), 1u) << m.Name;
      auto sample = MakeSample(m, static_cast<int>(i));
      uint32_t id = m.MessageID | (m.NodeIDinMessageID ? static_cast<uint32_t>(from.id) : 0u);
      int size = cgen_test::PayloadSize(m);
      frames += FrameLine(id, size, MaskOf(m), sample.payload);
      std::string line = m.Name + (m.NodeIDinMessageID ? " src=" + std::to_string(from.id) : "") + sample.fields + "\n";
      handled += line;
      if (sample.boolsAsTwo != sample.payload) {
        // A true bool may arrive as any byte but 0.
        mutated += FrameLine(id, size, MaskOf(m), sample.boolsAsTwo);
        handledMutated += line;
      }
    }
    std::string id = std::to_string(from.id);
    Outcome sent = RunIn(from.dir, {from.program.string(), "send", id});
    EXPECT_EQ(sent.status, 0) << sent.err;
    EXPECT_EQ(sent.err, "");
    // The first init_tavrel fixes the node number, a second changes nothing.
    EXPECT_EQ(sent.out, "node -1 " + id + " " + id + "\n" + frames);

    // A frame of no message is ignored.
    std::string unknown = FrameLine(0x1ffffff5, 0, 3, {});
    Outcome got = RunIn(to.dir, {to.program.string(), "recv"}, frames + mutated + unknown);
    EXPECT_EQ(got.status, 0) << got.err;
    EXPECT_EQ(got.err, "");
    EXPECT_EQ(got.out, handled + handledMutated);

    Outcome starved = RunIn(from.dir, {from.program.string(), "nofree", id});
    EXPECT_EQ(starved.status, 0) << starved.err;
    EXPECT_EQ(starved.out, "node -1 " + id + " " + id + "\n");
  }
};

TEST_P(CGenRoundTrip, NodesExchangeEveryMessage) {
  const Case& c = GetParam();
  ast::Tavrel schema = ParseSchema(c.schema);
  std::set<std::string> receiveB;
  for (const ast::Message& m : schema.Messages) {
    if (!c.receiveA.count(m.Name)) {
      receiveB.insert(m.Name);
    }
  }
  fs::path work = fs::path(CGEN_WORK_DIR) / c.name;
  Node a = BuildNode(schema, work / "a", c.receiveA, 5);
  Node b = BuildNode(schema, work / "b", receiveB, 12);
  if (HasFailure()) {
    return;
  }
  Exchange(schema, a, b);
  Exchange(schema, b, a);

  // Routing: LEFT and RIGHT messages answer their bus, all others both.
  Args args = {"route"};
  std::string expected;
  for (const ast::Message& m : schema.Messages) {
    args.push_back(HexText(m.MessageID));
    expected += "route " + HexText(m.MessageID) + " " + std::to_string(MaskOf(m)) + "\n";
  }
  args.push_back("0x7ff");
  expected += "route 0x7ff 3\n";
  for (const Node* n : {&a, &b}) {
    Outcome r = RunIn(n->dir, Args{n->program.string()} + args);
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, expected);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Schemas, CGenRoundTrip,
    ::testing::Values(Case{"fleet", "fleet.tavrel", {"Status", "Command"}},
                      Case{"fleet_silent", "fleet.tavrel", {}},
                      Case{"lengths", "lengths.tavrel", {"Empty", "Eight", "Twelve", "TwentyFive", "FortyNine"}},
                      Case{"kinds", "kinds.tavrel", {"Scalars", "Nested", "Full"}}),
    [](const ::testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

}  // namespace
