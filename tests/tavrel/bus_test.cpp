// tavrel decode and tavrel encode where a transcript of
// tests/e2e/cases/tavrel/{decode,encode}/ cannot say it: usage mistakes
// with the usage text, encode | decode over random values of every field
// kind and over every node of a network, and a live pipe.
#include <gtest/gtest.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include "support/files.hpp"
#include "support/process.hpp"

namespace tavrel::testing {
namespace {

const char* const kDefs = R"(struct P {
  x int16
  y int8
}
enum Mode uint8 {
  Off 0
  On 1
  Hot 0x7F
}
message Small 0x123 {
  a uint8
  b bool
}
message Every 0x20s {
  m enum Mode
  i int32
  p struct P
  q [2] uint16
  r [2] struct P
  ok bool
  u uint32
  s int8
}
message Far 0x1ABCDE00 {
  v uint16
}
message FarSourced 0x1ABCDE1s {
  w int8
}
)";

// Every message sent and received; FarSourced by two nodes, as a sourced
// message may be. Number 5 is nobody's.
const char* const kNetwork =
    "node ecu 7 { send Every FarSourced Small receive Far }\n"
    "node panel 3 { send Far FarSourced receive Every Small }\n"
    "node logger 12 { receive FarSourced }\n";

struct Call {
  std::vector<std::string> args;  // after "tavrel"
  std::string input;
};

Outcome Tavrel(const TempDir& dir, const Call& run) {
  Launch launch;
  launch.program = TAVREL_COMPANION;
  launch.argv = {"tavrel"};
  launch.argv.insert(launch.argv.end(), run.args.begin(), run.args.end());
  launch.cwd = dir.path();
  launch.input = run.input;
  return tavrel::testing::Run(launch);
}

TEST(Decode, UsageMistakes) {
  TempDir dir;
  WriteFile(dir / "defs.tavrel", kDefs);
  WriteFile(dir / "net.tavnet", kNetwork);
  for (const Call& run : {Call{{"decode"}, ""}, Call{{"decode", "-format", "xml", "defs.tavrel"}, ""},
                         Call{{"encode", "defs.tavrel"}, ""}, Call{{"encode", "Small"}, ""},
                         Call{{"encode", "-node", "16", "defs.tavrel", "Every"}, ""},
                         Call{{"encode", "defs.tavrel", "Every", "-node", "1"}, ""},
                         Call{{"encode", "-node", "ecu", "defs.tavrel", "Every"}, ""},
                         Call{{"encode", "-network", "net.tavnet", "-node", "e-cu", "defs.tavrel", "Every"}, ""}}) {
    SCOPED_TRACE(run.args.back());
    Outcome o = Tavrel(dir, run);
    EXPECT_EQ(o.status, 2);
    EXPECT_EQ(o.out, "");
    EXPECT_NE(o.err.find("Usage: tavrel " + run.args[0]), std::string::npos) << o.err;
  }
}

// The usage text, as tavrel encode -h prints it.
std::string EncodeUsageText() {
  TempDir dir;
  return Tavrel(dir, {{"encode", "-h"}, ""}).out;
}

// A node's name without a network is a usage mistake: the usage follows,
// as encode -h prints it (tests/e2e/cases/tavrel/encode/ has the frames,
// the mistakes and the nodes by name).
TEST(Encode, ANodeNameWithoutANetwork) {
  TempDir dir;
  WriteFile(dir / "defs.tavrel", kDefs);
  Outcome o = Tavrel(dir, {{"encode", "-node", "ecu", "defs.tavrel", "Every"}, ""});
  EXPECT_EQ(o.out, "");
  EXPECT_EQ(o.err,
            "tavrel encode: -node ecu: a node's name needs -network FILE, the network file that names the nodes; or "
            "give the node's number 0 to 15\n" +
                EncodeUsageText());
  EXPECT_EQ(o.status, 2);
}

// Random values of every field kind through encode, then decode: the
// values come back, in the layout of the message.
TEST(Encode, RoundTripThroughDecode) {
  TempDir dir;
  WriteFile(dir / "defs.tavrel", kDefs);
  const unsigned seed = std::random_device{}();
  SCOPED_TRACE("seed " + std::to_string(seed));
  std::mt19937_64 random(seed);
  auto in = [&](int64_t lo, int64_t hi) {
    return std::to_string(std::uniform_int_distribution<int64_t>(lo, hi)(random));
  };
  const std::vector<std::string> modes = {"Off", "On", "Hot", "2", "255"};
  for (int round = 0; round < 12; ++round) {
    // The paths in wire order, their values, and the JSON they come back as.
    const std::string node = in(0, 15);
    std::string mode = modes[std::uniform_int_distribution<std::size_t>(0, modes.size() - 1)(random)];
    std::vector<std::pair<std::string, std::string>> values = {
        {"m", mode},          {"i", in(INT32_MIN, INT32_MAX)}, {"p.x", in(-32768, 32767)},
        {"p.y", in(-128, 127)}, {"q[0]", in(0, 65535)},         {"q[1]", in(0, 65535)},
        {"r[0].x", in(-32768, 32767)}, {"r[0].y", in(-128, 127)}, {"r[1].x", in(-32768, 32767)},
        {"r[1].y", in(-128, 127)}, {"ok", in(0, 1) == "1" ? "true" : "false"}, {"u", in(0, UINT32_MAX)},
        {"s", in(-128, 127)}};
    std::vector<std::string> encode = {"encode", "-node", node, "defs.tavrel", "Every"};
    for (const auto& [path, value] : values) encode.push_back(path + "=" + value);
    Outcome frame = Tavrel(dir, {encode, ""});
    ASSERT_EQ(frame.status, 0) << frame.err;
    const std::string json = "{\"id\":" + std::to_string(0x200 + std::stoi(node)) +
                             ",\"extended\":false,\"message\":\"Every\",\"node\":" + node + ",\"fields\":{\"m\":" +
                             (std::isdigit(mode[0]) ? mode : "\"" + mode + "\"") + ",\"i\":" + values[1].second +
                             ",\"p\":{\"x\":" + values[2].second + ",\"y\":" + values[3].second + "},\"q\":[" +
                             values[4].second + "," + values[5].second + "],\"r\":[{\"x\":" + values[6].second +
                             ",\"y\":" + values[7].second + "},{\"x\":" + values[8].second + ",\"y\":" +
                             values[9].second + "}],\"ok\":" + values[10].second + ",\"u\":" + values[11].second +
                             ",\"s\":" + values[12].second + "}}\n";
    Outcome decoded = Tavrel(dir, {{"decode", "-format", "json", "defs.tavrel"}, frame.out});
    EXPECT_EQ(decoded.status, 0) << decoded.err;
    EXPECT_EQ(decoded.out, json) << frame.out;
  }
  // Extended identifiers, sourced or not, and the log format.
  const std::string w = in(-128, 127), v = in(0, 65535), node = in(0, 15);
  Outcome far = Tavrel(dir, {{"encode", "-format", "log", "defs.tavrel", "Far", "v=" + v}, ""});
  Outcome sourced = Tavrel(dir, {{"encode", "-node", node, "defs.tavrel", "FarSourced", "w=" + w}, ""});
  ASSERT_EQ(far.status + sourced.status, 0) << far.err << sourced.err;
  EXPECT_TRUE(far.out.starts_with("(") && far.out.find(") can0 1ABCDE00##0") != std::string::npos) << far.out;
  Outcome decoded = Tavrel(dir, {{"decode", "defs.tavrel"}, far.out + sourced.out});
  EXPECT_EQ(decoded.out, far.out.substr(0, far.out.size() - 1) + "  Far: v=" + v + "\n" +
                             sourced.out.substr(0, sourced.out.size() - 1) + "  FarSourced node " + node +
                             ": w=" + w + "\n");
}

// encode -network -node NAME | decode -network: the frame comes back from
// the node of that name, with its number, for every node that sends.
TEST(Encode, RoundTripByNodeName) {
  TempDir dir;
  WriteFile(dir / "defs.tavrel", kDefs);
  WriteFile(dir / "net.tavnet", kNetwork);
  const unsigned seed = std::random_device{}();
  SCOPED_TRACE("seed " + std::to_string(seed));
  std::mt19937_64 random(seed);
  const std::vector<std::pair<std::string, int>> senders = {{"ecu", 7}, {"panel", 3}};
  for (const auto& [name, number] : senders) {
    SCOPED_TRACE(name);
    const std::string w = std::to_string(std::uniform_int_distribution<int>(-128, 127)(random));
    Outcome frame = Tavrel(dir, {{"encode", "-format", "log", "-network", "net.tavnet", "-node", name, "defs.tavrel",
                                  "FarSourced", "w=" + w},
                                 ""});
    ASSERT_EQ(frame.status, 0) << frame.err;
    Outcome json = Tavrel(dir, {{"decode", "-format", "json", "-network", "net.tavnet", "defs.tavrel"}, frame.out});
    EXPECT_EQ(json.status, 0) << json.err;
    const std::string after = ",\"interface\":\"can0\",\"id\":" + std::to_string(0x1ABCDE10 + number) +
                              ",\"extended\":true,\"message\":\"FarSourced\",\"node\":" + std::to_string(number) +
                              ",\"node_name\":\"" + name + "\",\"fields\":{\"w\":" + w + "}}\n";
    EXPECT_TRUE(json.out.ends_with(after)) << json.out;
    Outcome text = Tavrel(dir, {{"decode", "-network", "net.tavnet", "defs.tavrel"}, frame.out});
    EXPECT_EQ(text.out, frame.out.substr(0, frame.out.size() - 1) + "  FarSourced node " + std::to_string(number) +
                            " (" + name + "): w=" + w + "\n");
  }
}

// A line written into the pipe comes out decoded while the pipe is still
// open: candump -L can0 | tavrel decode shows a live bus.
TEST(Decode, LivePipeIsNotHeldBack) {
  TempDir dir;
  WriteFile(dir / "defs.tavrel", kDefs);
  int toChild[2], fromChild[2];
  ASSERT_EQ(::pipe(toChild), 0);
  ASSERT_EQ(::pipe(fromChild), 0);
  const std::string defs = (dir / "defs.tavrel").string();
  const pid_t pid = ::fork();
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    ::dup2(toChild[0], 0);
    ::dup2(fromChild[1], 1);
    ::close(toChild[1]);
    ::close(fromChild[0]);
    ::execl(TAVREL_COMPANION, "tavrel", "decode", defs.c_str(), static_cast<char*>(nullptr));
    ::_exit(127);
  }
  ::close(toChild[0]);
  ::close(fromChild[1]);
  std::string got;
  for (const std::string line : {"(1.0) can0 123#0101\n", "hello\n"}) {
    ASSERT_EQ(::write(toChild[1], line.data(), line.size()), static_cast<ssize_t>(line.size()));
    // The answer arrives with the pipe still open (at most 60 s).
    std::string answer;
    while (answer.find('\n') == std::string::npos) {
      pollfd p{fromChild[0], POLLIN, 0};
      ASSERT_EQ(::poll(&p, 1, 60000), 1) << "no output for " << line;
      char buf[256];
      const ssize_t n = ::read(fromChild[0], buf, sizeof buf);
      ASSERT_GT(n, 0);
      answer.append(buf, static_cast<std::size_t>(n));
    }
    got += answer;
  }
  ::close(toChild[1]);
  int status = 0;
  ::waitpid(pid, &status, 0);
  ::close(fromChild[0]);
  EXPECT_EQ(got, "(1.0) can0 123#0101  Small: a=1 b=true\nhello\n");
  EXPECT_EQ(WEXITSTATUS(status), 0);
}

}  // namespace
}  // namespace tavrel::testing
