// `tavrel encode`: one message as the frame the generated C sends.
#include <sys/time.h>

#include <cstdio>

#include "bus/encoder.hpp"
#include "diag/render.hpp"
#include "diag/suggest.hpp"
#include "tavrel/bus_commands.hpp"
#include "tavrel/command_line.hpp"
#include "tavrel/loader.hpp"
#include "tavrel/network_file.hpp"

namespace tavrel::cli {
namespace {

// Holds the options while they are read. At most one of node and nodeName is set after parsing,
// since the -node reader clears one when it sets the other; a name becomes a number only once the
// network file has been read.
struct Request {
  std::string format = "cansend";
  std::optional<int> node;
  std::string nodeName;  // -node NAME, a node of the network file
  std::string network;   // empty: none
  bool brs = false;
};

// A node's name as a network file writes it: a C name.
bool NodeNameShaped(std::string_view value) {
  auto letter = [](char c) { return c == '_' || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); };
  if (value.empty() || !letter(value[0])) return false;
  for (char c : value) {
    if (!letter(c) && !(c >= '0' && c <= '9')) return false;
  }
  return true;
}

// The option readers keep references to `request`, so it must outlive the returned flag set.
// EncodeUsage passes a fresh Request just to get the text.
util::FlagSet Flags(Request& request) {
  return util::FlagSet(
      "Usage: tavrel encode [-network FILE] [-node NAME|N] [-format cansend|log] [-brs] FILE... MESSAGE "
      "[PATH=VALUE]...\n"
      "\n"
      "Writes the CAN FD frame of one message of the definition files as the\n"
      "generated C sends it: fields by path (corners[1].x=5, mode=Fault or mode=16,\n"
      "ok=true), the fields not given and the padding zero, in the frame length of\n"
      "the message. A sourced message needs its sending node. The frame is written\n"
      "as cansend takes it (ID##0HEX) or as a candump -L line of can0 at the time\n"
      "of the run.\n"
      "\n"
      "Options:\n",
      {
          {"brs", "Set the bit rate switch flag of the CAN FD frame", &request.brs},
          {"format", "`cansend`: ID##FLAGSHEX; log: a candump -L line",
           [&request](std::string_view value) -> std::optional<std::string> {
             if (value != "cansend" && value != "log") return "want cansend or log";
             request.format = std::string(value);
             return std::nullopt;
           }},
          {"network", "The network `FILE`, checked against the definitions; -node may then name a node of it",
           &request.network},
          {"node",
           "The sending node of a sourced message: its number `N`, 0 to 15, or its name in the -network file",
           [&request](std::string_view value) -> std::optional<std::string> {
             // A name cannot start with a digit, so no value reads both ways. Each branch drops
             // what an earlier -node left, which makes the last one win.
             if (NodeNameShaped(value)) {
               request.node.reset();
               request.nodeName = value;
               return std::nullopt;
             }
             request.nodeName.clear();
             int n = 0;
             for (char c : value) {
               // Testing n before it grows refuses a long number early and keeps n from
               // overflowing: for 160, n is 16 when the 0 comes, and the value is refused there.
               if (c < '0' || c > '9' || n > 15) return "want a node number 0 to 15 or a node's name";
               n = n * 10 + (c - '0');
             }
             // An empty value skips the loop with n still 0 and would pass as node 0. A number
             // whose last digit took it past 15, such as 16, is also caught here.
             if (value.empty() || n > 15) return "want a node number 0 to 15 or a node's name";
             request.node = n;
             return std::nullopt;
           }},
      });
}

// The time of the run as candump -L writes it: 1613656104.501098.
std::string Now() {
  timeval now{};
  ::gettimeofday(&now, nullptr);
  char text[32];
  // The zero padding matters: 5 microseconds must come out as .000005, since .5 would read as half
  // a second.
  std::snprintf(text, sizeof text, "%010lld.%06ld", static_cast<long long>(now.tv_sec),
                static_cast<long>(now.tv_usec));
  return text;
}

}  // namespace

std::string EncodeUsage() {
  Request request;
  return Flags(request).Usage();
}

int RunEncode(std::span<const std::string> args, Io& io) {
  const std::string origin = "tavrel encode";
  Request request;
  util::FlagOutcome flags = Flags(request).Parse(args);
  if (auto status = EndedByOptions(flags, origin, io)) return *status;
  // Tested before any file is read. Usage mistakes like this one end with status 2, mistakes in
  // the files or the message with 1.
  if (!request.nodeName.empty() && request.network.empty()) {
    io.err.Write(origin + ": -node " + request.nodeName +
                 ": a node's name needs -network FILE, the network file that names the nodes; or give the node's "
                 "number 0 to 15\n" + EncodeUsage());
    return 2;
  }
  // FILE... MESSAGE PATH=VALUE...: the message is the last argument without '='.
  const std::vector<std::string>& rest = flags.args;
  // Options end at the first file name; a later one would be taken for a
  // file or the message.
  for (const std::string& arg : rest) {
    // An argument with '=' is left alone here because it may be a field assignment, and a lone '-'
    // passes as a name.
    if (arg.size() > 1 && arg[0] == '-' && arg.find('=') == std::string::npos) {
      io.err.Write(origin + ": " + arg + ": options go before the file names\n" + EncodeUsage());
      return 2;
    }
  }
  // Walks back over the trailing assignments. For `a.tavrel b.tavrel Status x=1 y=2`, message goes
  // from 5 to 3, and the decrement further down makes it 2: two files before it, two assignments
  // after it.
  std::size_t message = rest.size();
  while (message > 0 && rest[message - 1].find('=') != std::string::npos) --message;
  if (message == 0) {
    io.err.Write(origin + ": no message named\n" + EncodeUsage());
    return 2;
  }
  --message;
  if (message == 0) {
    io.err.Write(origin + ": no input files\n" + EncodeUsage());
    return 2;
  }
  const std::vector<std::string> files(rest.begin(), rest.begin() + static_cast<std::ptrdiff_t>(message));
  Loaded loaded = Load(files);
  ExplainUnopenedFile(loaded.errors, files);
  if (!loaded.schema) {
    for (const diag::Diagnostic& d : loaded.errors) io.err.Write(diag::Render(d, loaded.map.get(), origin));
    return 1;
  }
  std::vector<std::string> mistakes;
  // The network file is read and checked even when -node is a number or absent, and an error in it
  // ends the run.
  if (!request.network.empty()) {
    auto nodes = NetworkNodes(request.network, *loaded.map, *loaded.schema, origin, io.err);
    if (!nodes) return 1;
    if (!request.nodeName.empty()) {
      std::vector<std::string_view> names;
      for (const wire::Node& node : *nodes) {
        if (node.name == request.nodeName) request.node = node.number;
        names.push_back(node.name);
      }
      if (!request.node) {
        std::string text = request.network + " has no node '" + request.nodeName + "'";
        if (auto near = diag::Nearest(request.nodeName, names)) text += "; did you mean '" + std::string(*near) + "'?";
        mistakes.push_back(std::move(text));
        // This 0 never reaches a written frame: `mistakes` is not empty now, so the run ends with
        // status 1 below.
        request.node = 0;  // the node is reported; the rest of the message is still checked
      }
    }
  }
  bus::EncodeRequest encode{rest[message], {rest.begin() + static_cast<std::ptrdiff_t>(message) + 1, rest.end()},
                            request.node, request.brs, !request.network.empty()};
  bus::EncodeResult result = bus::Encode(*loaded.schema, encode);
  // The node mistake goes ahead of the encoder's own errors, so that one run reports them all.
  result.errors.insert(result.errors.begin(), mistakes.begin(), mistakes.end());
  if (!result.errors.empty()) {
    for (std::string& text : result.errors) {
      io.err.Write(diag::Render({diag::Severity::kError, std::nullopt, std::move(text), {}}, nullptr, origin));
    }
    return 1;
  }
  // Only the log format asks for the time, so cansend output does not depend on when the command
  // runs.
  io.out.Write((request.format == "log" ? bus::LogLine(result.frame, Now(), "can0") : bus::FrameText(result.frame)) +
               "\n");
  return 0;
}

}  // namespace tavrel::cli
