// Two nodes generated from one schema with complementary receive lists, each
// compiled by the system C compiler into its own program (two generated
// nodes cannot share one), exchange frames through files: every message one
// node sends, the other decodes and hands to its handler. The programs run
// under AddressSanitizer and UndefinedBehaviorSanitizer, so a misaligned
// access, an invalid bool or an out-of-bounds write in generated code fails
// the run.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "codegen/c/generator.hpp"
#include "codegen/c/node_harness.hpp"
#include "parser/parser.hpp"

namespace {

namespace fs = std::filesystem;
namespace ast = tavrel::ast;
using cgen_test::FrameLine;
using cgen_test::MakeSample;

const fs::path kSource = fs::path(TAVREL_SOURCE_DIR) / "tests" / "codegen" / "c";
const std::string kSanitize = " -g -fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer";
// What a firmware build would use; the generated source needs no
// relaxing. In C++ the header's record of a message whose only field is a
// zero-length array has size 1 instead of 0, which clang reports
// (-Wextern-c-compat); that record is only ever passed by pointer.
const std::string kCFlags = " -std=gnu11 -Wall -Werror" + kSanitize;
const std::string kCxxFlags = " -std=c++20 -Wall -Wextra -Werror -Wno-extern-c-compat" + kSanitize;

std::string ReadFile(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

void WriteFile(const fs::path& p, const std::string& text) {
  std::ofstream out(p, std::ios::binary);
  out << text;
}

std::string Quote(const fs::path& p) { return "'" + p.string() + "'"; }

struct Result {
  int status = -1;
  std::string out;
  std::string err;
};

// Runs `command` in `dir`, standard input from `input` when given.
Result Shell(const fs::path& dir, const std::string& command, const std::string& input = "") {
  static int counter = 0;
  std::string tag = std::to_string(counter++);
  fs::path in = dir / ("in" + tag), out = dir / ("out" + tag), err = dir / ("err" + tag);
  WriteFile(in, input);
  std::string line = "cd " + Quote(dir) + " && " + command + " <" + Quote(in) + " >" + Quote(out) + " 2>" + Quote(err);
  int raw = std::system(line.c_str());
  Result r;
  r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  r.out = ReadFile(out);
  r.err = ReadFile(err);
  return r;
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
  tavrel::codegen::c::Generate(schema, {"v2.2.0", "tavrel.h", {receive.begin(), receive.end()}}, header, source);
  WriteFile(dir / "tavrel.h", header.str());
  WriteFile(dir / "node.c", source.str());
  WriteFile(dir / "harness.cpp", cgen_test::HarnessSource(schema.Messages, receive));

  const fs::path fw = kSource / "firmware";
  const std::string includes = " -I. -I" + Quote(fw);
  const std::string cc = std::string(CGEN_C_COMPILER) + kCFlags + includes;
  const std::string cxx = std::string(CGEN_CXX_COMPILER) + kCxxFlags + includes;
  for (const std::string& step : {
           cc + " -c node.c -o node.o",
           cc + " -c " + Quote(fw / "fd_can_stub.c") + " -o stub.o",
           cxx + " -c harness.cpp -o harness.o",
           cxx + " -c " + Quote(fw / "node_main.cpp") + " -o main.o",
           std::string(CGEN_CXX_COMPILER) + kSanitize + " node.o stub.o harness.o main.o -o node",
       }) {
    Result r = Shell(dir, step);
    EXPECT_EQ(r.status, 0) << step << "\n" << r.out << r.err;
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
    Result sent = Shell(from.dir, Quote(from.program) + " send " + id);
    EXPECT_EQ(sent.status, 0) << sent.err;
    EXPECT_EQ(sent.err, "");
    // The first init_tavrel fixes the node number, a second changes nothing.
    EXPECT_EQ(sent.out, "node -1 " + id + " " + id + "\n" + frames);

    // A frame of no message is ignored.
    std::string unknown = FrameLine(0x1ffffff5, 0, 3, {});
    Result got = Shell(to.dir, Quote(to.program) + " recv", frames + mutated + unknown);
    EXPECT_EQ(got.status, 0) << got.err;
    EXPECT_EQ(got.err, "");
    EXPECT_EQ(got.out, handled + handledMutated);

    Result starved = Shell(from.dir, Quote(from.program) + " nofree " + id);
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
  std::string args, expected;
  for (const ast::Message& m : schema.Messages) {
    args += " " + HexText(m.MessageID);
    expected += "route " + HexText(m.MessageID) + " " + std::to_string(MaskOf(m)) + "\n";
  }
  args += " 0x7ff";
  expected += "route 0x7ff 3\n";
  for (const Node* n : {&a, &b}) {
    Result r = Shell(n->dir, Quote(n->program) + " route" + args);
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
