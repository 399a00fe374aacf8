// `tavrel decode`: frames of can-utils' lines in the terms of the definitions.
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "bus/decoder.hpp"
#include "diag/render.hpp"
#include "tavrel/bus_commands.hpp"
#include "tavrel/command_line.hpp"
#include "tavrel/loader.hpp"
#include "tavrel/network_file.hpp"

namespace tavrel::cli {
namespace {

struct Request {
  std::string format = "text";
  std::string log;      // empty: standard input
  std::string network;  // empty: none
};

// The returned set writes into `request` while parsing, so `request` must outlive it. A wrong
// format is refused during parsing and ends the run like any other option mistake.
util::FlagSet Flags(Request& request) {
  return util::FlagSet(
      "Usage: tavrel decode [-network FILE] [-format text|json] [-log FILE] FILE...\n"
      "\n"
      "Reads CAN frames one per line, as can-utils writes them (candump's log and\n"
      "screen formats with any -t timestamp, cansend's frames), from -log FILE or\n"
      "standard input, and writes each with its message, sending node and field\n"
      "values, as the generated C reads them. Other lines pass through unchanged\n"
      "(text) or are left out (json). Output is written as soon as a line is read,\n"
      "so a live bus can be watched: candump -L can0 | tavrel decode defs.tavrel\n"
      "A malformed line or a frame shorter than its message is reported on standard\n"
      "error as LOG:LINE: and makes the status 1; decoding goes on.\n"
      "\n"
      "Options:\n",
      {
          {"format",
           "`text`: the line, then the message and its fields; json: one JSON object per frame",
           [&request](std::string_view value) -> std::optional<std::string> {
             if (value != "text" && value != "json") return "want text or json";
             request.format = std::string(value);
             return std::nullopt;
           }},
          {"log", "Read the frames from `FILE` instead of standard input", &request.log},
          {"network",
           "The network `FILE`, checked against the definitions: a sourced message's sender is named "
           "beside its number",
           &request.network},
      });
}

}  // namespace

std::string DecodeUsage() {
  // Only gives the flags something to point at; nothing is parsed into it.
  Request request;
  return Flags(request).Usage();
}

int RunDecode(std::span<const std::string> args, Io& io) {
  const std::string origin = "tavrel decode";
  Request request;
  util::FlagOutcome flags = Flags(request).Parse(args);
  if (auto status = EndedByOptions(flags, origin, io)) return *status;
  if (flags.args.empty()) {
    io.err.Write(origin + ": no input files\n" + DecodeUsage());
    return 2;
  }
  Loaded loaded = Load(flags.args);
  ExplainUnopenedFile(loaded.errors, flags.args);
  // The definitions must load before the log is opened or standard input is read, so an error in
  // them consumes no frames.
  if (!loaded.schema) {
    for (const diag::Diagnostic& d : loaded.errors) io.err.Write(diag::Render(d, loaded.map.get(), origin));
    return 1;
  }
  bus::NodeNames senders;
  if (!request.network.empty()) {
    auto nodes = NetworkNodes(request.network, *loaded.map, *loaded.schema, origin, io.err);
    if (!nodes) return 1;
    for (const wire::Node& node : *nodes) {
      // The node's number is the index the decoder finds the name under. Nodes without a number
      // are skipped, and without -network no names are filled in.
      if (node.number) senders.at(static_cast<std::size_t>(*node.number)) = node.name;
    }
  }
  const std::string name = request.log.empty() ? "<stdin>" : request.log;
  int fd = 0;
  if (!request.log.empty()) {
    fd = ::open(request.log.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
      io.err.Write(origin + ": open " + request.log + ": " + std::strerror(errno) + "\n");
      return 1;
    }
  }

  const bus::Decoder decoder(*loaded.schema,
                             request.format == "json" ? bus::DecodeFormat::kJson : bus::DecodeFormat::kText, senders);
  bool failed = false;
  int64_t number = 0;
  std::string input, output;
  auto decode = [&](std::string_view line) {
    // Counts every line, including those that pass through or are left out, so LOG:LINE matches
    // the input; the first line is 1.
    ++number;
    bus::LineResult r = decoder.Line(line, output);
    if (r.outcome == bus::LineOutcome::kFailed) {
      // The report comes right after its line on a terminal that shows both.
      failed = true;
      // Pending output is written and flushed before the error, since the two streams are
      // otherwise free to appear in a different order.
      io.out.Write(output);
      output.clear();
      io.out.Flush();
      io.err.Write(name + ":" + std::to_string(number) + ": error: " + r.error + "\n");
      io.err.Flush();
    }
  };
  // Every read hands on what it gave at once: a pipe's line is never held
  // back waiting for more, a file's lines go out a block at a time.
  char block[1 << 16];
  for (;;) {
    const ssize_t n = ::read(fd, block, sizeof block);
    // A read interrupted by a signal is tried again. Other failures are reported and end the loop,
    // but what was read before is still decoded below.
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      io.err.Write(origin + ": read " + name + ": " + std::strerror(errno) + "\n");
      failed = true;
      break;
    }
    if (n == 0) break;
    // Appends to what the last read left over, so a line split across two blocks is decoded whole.
    input.append(block, static_cast<std::size_t>(n));
    std::size_t start = 0;
    for (std::size_t end; (end = input.find('\n', start)) != std::string::npos; start = end + 1) {
      // The view points into `input`, so the erase has to wait until the loop is done. With
      // "a\nb\nc" the loop decodes "a" and "b" and stops with `start` at 4; the erase then leaves
      // "c" for the next read.
      decode(std::string_view(input).substr(start, end - start));
    }
    input.erase(0, start);
    io.out.Write(output);
    output.clear();
    if (!io.out.Flush()) break;  // nobody reads any more
  }
  // A last line without a newline is still in `input` when reading ends, and is decoded like the
  // others.
  if (!input.empty()) decode(input);
  io.out.Write(output);
  // Descriptor 0 is standard input, which was not opened here and is left open.
  if (fd != 0) ::close(fd);
  return failed ? 1 : 0;
}

}  // namespace tavrel::cli
