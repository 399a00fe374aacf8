// tavrel decode and tavrel encode as a user runs them: statuses, standard
// error with the line of each failed frame, encode's mistakes with their
// suggestions, a network file's node names both ways, encode | decode over
// random values of every field kind, and a live pipe.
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
// A message name misspelt.
const char* const kBadNetwork = "node ecu 7 { send Evry }\n";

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

struct Case {
  const char* title;
  Call run;
  std::string out;
  std::string err;
  int status;
};

void RunAll(const std::vector<Case>& cases) {
  TempDir dir;
  WriteFile(dir / "defs.tavrel", kDefs);
  WriteFile(dir / "bus.log", "(1.000000) can0 123#0101\n(2.000000) can0 123#01\n");
  WriteFile(dir / "net.tavnet", kNetwork);
  WriteFile(dir / "bad.tavnet", kBadNetwork);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.title);
    Outcome o = Tavrel(dir, c.run);
    EXPECT_EQ(o.out, c.out);
    EXPECT_EQ(o.err, c.err);
    EXPECT_EQ(o.status, c.status);
  }
}

TEST(Decode, StatusesAndReports) {
  RunAll({
      {"frames decoded, other lines passed",
       {{"decode", "defs.tavrel"}, "hello\n123#0100\n7FF#00\n"},
       "hello\n123#0100  Small: a=1 b=false\n7FF#00  unknown identifier 0x7ff\n",
       "",
       0},
      {"a short frame and a malformed line: reported with their lines, decoding goes on",
       {{"decode", "defs.tavrel"}, "123#01\n(1.0) can0 123#0X01\n123#0101"},
       "123#01  Small: short frame\n(1.0) can0 123#0X01\n123#0101  Small: a=1 b=true\n",
       "<stdin>:1: error: Small needs 2 bytes, the frame has 1\n"
       "<stdin>:2: error: the data is no hexadecimal bytes\n",
       1},
      {"-log, json",
       {{"decode", "-format", "json", "-log", "bus.log", "defs.tavrel"}, ""},
       "{\"timestamp\":1.000000,\"interface\":\"can0\",\"id\":291,\"extended\":false,\"message\":\"Small\","
       "\"fields\":{\"a\":1,\"b\":true}}\n"
       "{\"timestamp\":2.000000,\"interface\":\"can0\",\"id\":291,\"extended\":false,\"message\":\"Small\","
       "\"error\":\"short frame: 1 byte of 2\"}\n",
       "bus.log:2: error: Small needs 2 bytes, the frame has 1\n",
       1},
      {"a log that is not there",
       {{"decode", "-log", "none.log", "defs.tavrel"}, ""},
       "",
       "tavrel decode: open none.log: No such file or directory\n",
       1},
      {"definitions with an error",
       {{"decode", "none.tavrel"}, ""},
       "",
       "tavrel decode: error: open none.tavrel: no such file or directory\n",
       1},
  });
}

TEST(Decode, NodeNamesOfTheNetwork) {
  const std::string input = "(1.0) can0 207##0" + std::string(52, '0') + "\n205#R\n1ABCDE13##000\n123#0000\n";
  RunAll({
      {"text: the name beside the number, where a node has the number",
       {{"decode", "-network", "net.tavnet", "defs.tavrel"}, input},
       "(1.0) can0 207##0" + std::string(52, '0') +
           "  Every node 7 (ecu): m=Off i=0 p={x=0 y=0} q=[0 0] r=[{x=0 y=0} {x=0 y=0}] ok=false u=0 s=0\n"
           "205#R  Every node 5: remote request\n"
           "1ABCDE13##000  FarSourced node 3 (panel): w=0\n"
           "123#0000  Small: a=0 b=false\n",
       "",
       0},
      {"json: node_name where a node has the number",
       {{"decode", "-format", "json", "-network", "net.tavnet", "defs.tavrel"}, "207#R\n205#R\n1ABCDE13##000\n"},
       "{\"id\":519,\"extended\":false,\"remote\":true,\"message\":\"Every\",\"node\":7,\"node_name\":\"ecu\"}\n"
       "{\"id\":517,\"extended\":false,\"remote\":true,\"message\":\"Every\",\"node\":5}\n"
       "{\"id\":448585235,\"extended\":true,\"message\":\"FarSourced\",\"node\":3,\"node_name\":\"panel\","
       "\"fields\":{\"w\":0}}\n",
       "",
       0},
      {"a network with an error: reported as tavrel check reports it, nothing decoded",
       {{"decode", "-network", "bad.tavnet", "defs.tavrel"}, "123#0000\n"},
       "",
       "bad.tavnet:1:19: error: node 'ecu' sends 'Evry', which is no message; did you mean 'Every'?\n"
       "node ecu 7 { send Evry }\n"
       "                  ^~~~\n"
       "defs.tavrel:14:9: note: 'Every' is defined here\n"
       "message Every 0x20s {\n"
       "        ^~~~~\n",
       1},
      {"a network file that is not there",
       {{"decode", "-network", "none.tavnet", "defs.tavrel"}, "123#0000\n"},
       "",
       "tavrel decode: error: open none.tavnet: no such file or directory\n",
       1},
  });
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

TEST(Encode, FramesAndMistakes) {
  RunAll({
      {"a CAN FD frame of the message's length, fields not given zero",
       {{"encode", "defs.tavrel", "Small", "a=200"}, ""},
       "123##0C800\n",
       "",
       0},
      {"a sourced message with an enum by name and by number, paths into structs and arrays, bit rate switch",
       {{"encode", "-node", "7", "-brs", "defs.tavrel", "Every", "m=Hot", "r[1].y=-1", "q[0]=0xFFFF", "ok=true"}, ""},
       "207##17F00000000000000FFFF00000000000000FF010000000000\n",
       "",
       0},
      {"enum number without a name",
       {{"encode", "-node", "0", "defs.tavrel", "Every", "m=16"}, ""},
       "200##0100000000000000000000000000000000000000000000000\n",
       "",
       0},
      {"an extended identifier",
       {{"encode", "-node", "15", "defs.tavrel", "FarSourced", "w=-128"}, ""},
       "1ABCDE1F##080\n",
       "",
       0},
      {"every mistake at once, with suggestions",
       {{"encode", "defs.tavrel", "Every", "m=Hto", "i=2147483648", "p=1", "q[2]=1", "ok=yes", "u=-1", "s=x",
         "a=1", "a=2"},
        ""},
       "",
       "tavrel encode: error: Every is sourced: give the sending node's number with -node N (0 to 15)\n"
       "tavrel encode: error: 'Hto' is no enumerator of Mode for m; did you mean 'Hot'?\n"
       "tavrel encode: error: 2147483648 is out of range for i (int32: -2147483648 to 2147483647)\n"
       "tavrel encode: error: 'p' of Every has parts: give each, as p.x, p.y\n"
       "tavrel encode: error: Every has no field 'q[2]'; did you mean 'q[0]'?\n"
       "tavrel encode: error: 'yes' is no bool for ok: true or false\n"
       "tavrel encode: error: -1 is out of range for u (uint32: 0 to 4294967295)\n"
       "tavrel encode: error: 'x' is no integer for s (int8: -128 to 127)\n"
       "tavrel encode: error: Every has no field 'a'\n"
       "tavrel encode: error: Every has no field 'a'\n",
       1},
      {"a message that is not there; a node for a message that is not sourced; a field twice",
       {{"encode", "defs.tavrel", "Smal"}, ""},
       "",
       "tavrel encode: error: no message 'Smal'; did you mean 'Small'?\n",
       1},
      {"a node for a message that is not sourced; a field twice",
       {{"encode", "-node", "1", "defs.tavrel", "Small", "a=1", "a=2"}, ""},
       "",
       "tavrel encode: error: Small is not sourced: it takes no -node\n"
       "tavrel encode: error: a is given twice\n",
       1},
  });
}

// The usage text, as tavrel encode -h prints it.
std::string EncodeUsageText() {
  TempDir dir;
  return Tavrel(dir, {{"encode", "-h"}, ""}).out;
}

TEST(Encode, NodesByName) {
  RunAll({
      {"-node NAME of the network", {{"encode", "-network", "net.tavnet", "-node", "panel", "defs.tavrel",
                                       "FarSourced", "w=1"}, ""},
       "1ABCDE13##001\n", "", 0},
      {"-node N with a network: any number, as without one",
       {{"encode", "-network", "net.tavnet", "-node", "5", "defs.tavrel", "FarSourced", "w=1"}, ""},
       "1ABCDE15##001\n", "", 0},
      {"a name that is no node of the network, with the rest of the message's mistakes",
       {{"encode", "-network", "net.tavnet", "-node", "pannel", "defs.tavrel", "FarSourced", "w=300"}, ""},
       "",
       "tavrel encode: error: net.tavnet has no node 'pannel'; did you mean 'panel'?\n"
       "tavrel encode: error: 300 is out of range for w (int8: -128 to 127)\n",
       1},
      {"a name near none", {{"encode", "-network", "net.tavnet", "-node", "dashboard", "defs.tavrel", "Every"}, ""},
       "", "tavrel encode: error: net.tavnet has no node 'dashboard'\n", 1},
      {"a sourced message without -node: names offered with a network",
       {{"encode", "-network", "net.tavnet", "defs.tavrel", "Every"}, ""},
       "",
       "tavrel encode: error: Every is sourced: give the sending node with -node NAME or its number with -node N "
       "(0 to 15)\n",
       1},
      {"a network with an error: reported as tavrel check reports it",
       {{"encode", "-network", "bad.tavnet", "-node", "ecu", "defs.tavrel", "Every"}, ""},
       "",
       "bad.tavnet:1:19: error: node 'ecu' sends 'Evry', which is no message; did you mean 'Every'?\n"
       "node ecu 7 { send Evry }\n"
       "                  ^~~~\n"
       "defs.tavrel:14:9: note: 'Every' is defined here\n"
       "message Every 0x20s {\n"
       "        ^~~~~\n",
       1},
      {"a name without a network: a usage mistake that says what to add",
       {{"encode", "-node", "ecu", "defs.tavrel", "Every"}, ""},
       "",
       "tavrel encode: -node ecu: a node's name needs -network FILE, the network file that names the nodes; or "
       "give the node's number 0 to 15\n" + EncodeUsageText(),
       2},
  });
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
