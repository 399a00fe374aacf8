// `tavrel encode`: one message as the frame the generated C sends.
#include <sys/time.h>

#include <cstdio>

#include "bus/encoder.hpp"
#include "diag/render.hpp"
#include "tavrel/bus_commands.hpp"
#include "tavrel/command_line.hpp"
#include "tavrel/loader.hpp"

namespace tavrel::cli {
namespace {

struct Request {
  std::string format = "cansend";
  std::optional<int> node;
  bool brs = false;
};

util::FlagSet Flags(Request& request) {
  return util::FlagSet(
      "Usage: tavrel encode [-node N] [-format cansend|log] [-brs] FILE... MESSAGE [PATH=VALUE]...\n"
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
          {"node", "The sending node's number `N`, 0 to 15, for a sourced message",
           [&request](std::string_view value) -> std::optional<std::string> {
             int n = 0;
             for (char c : value) {
               if (c < '0' || c > '9' || n > 15) return "want a node number 0 to 15";
               n = n * 10 + (c - '0');
             }
             if (value.empty() || n > 15) return "want a node number 0 to 15";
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
  // FILE... MESSAGE PATH=VALUE...: the message is the last argument without '='.
  const std::vector<std::string>& rest = flags.args;
  // Options end at the first file name; a later one would be taken for a
  // file or the message.
  for (const std::string& arg : rest) {
    if (arg.size() > 1 && arg[0] == '-' && arg.find('=') == std::string::npos) {
      io.err.Write(origin + ": " + arg + ": options go before the file names\n" + EncodeUsage());
      return 2;
    }
  }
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
  bus::EncodeRequest encode{rest[message], {rest.begin() + static_cast<std::ptrdiff_t>(message) + 1, rest.end()},
                            request.node, request.brs};
  bus::EncodeResult result = bus::Encode(*loaded.schema, encode);
  if (!result.errors.empty()) {
    for (std::string& text : result.errors) {
      io.err.Write(diag::Render({diag::Severity::kError, std::nullopt, std::move(text), {}}, nullptr, origin));
    }
    return 1;
  }
  io.out.Write((request.format == "log" ? bus::LogLine(result.frame, Now(), "can0") : bus::FrameText(result.frame)) +
               "\n");
  return 0;
}

}  // namespace tavrel::cli
