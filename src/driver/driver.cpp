#include "driver/driver.hpp"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <new>
#include <optional>
#include <string_view>
#include <utility>

#include "codegen/c/generator.hpp"
#include "codegen/go/generator.hpp"
#include "driver/flags.hpp"
#include "driver/receive.hpp"
#include "io/fdsink.hpp"
#include "io/inputs.hpp"
#include "io/outputs.hpp"
#include "parser/parser.hpp"
#include "util/failure.hpp"
#include "util/heap.hpp"
#include "util/list.hpp"
#include "util/version.hpp"

namespace tavrel::driver {
namespace {

using io::FdSink;
using io::Outputs;
using io::ReadInputs;
using io::RefuseInputsAsOutputs;
using util::kVersion;

constexpr std::string_view kStdout = "stdout";

// A closed standard output or error would otherwise be handed to the first
// file opened, which would then receive the tool's messages. Holding the
// descriptor with a read-only /dev/null keeps writes there failing, as
// they would on the closed descriptor.
void HoldStandardDescriptors() {
  for (int fd : {1, 2}) {
    if (::fcntl(fd, F_GETFD) == -1 && errno == EBADF) {
      int held = ::open("/dev/null", O_RDONLY);
      if (held >= 0 && held != fd) {
        ::dup2(held, fd);
        ::close(held);
      }
    }
  }
}

void WriteStderr(std::string_view text) {
  while (!text.empty()) {
    ssize_t n = ::write(2, text.data(), text.size());
    if (n < 0 && errno == EINTR) {
      continue;
    }
    if (n <= 0) {
      return;  // nowhere left to report to
    }
    text.remove_prefix(static_cast<std::size_t>(n));
  }
}

// The text after the last "/" of the header path: what the source includes.
std::string_view HeaderName(std::string_view hout) {
  std::size_t slash = hout.rfind('/');
  return slash == std::string_view::npos ? hout : hout.substr(slash + 1);
}

// How a run ended apart from a thrown failure.
enum class Outcome { kDone, kGoNotFormatted };

// The run after the options: outputs, inputs, parse, receive check,
// generation. Throws util::Failure with the text of the error line.
Outcome MainRun(const Options& options, FdSink& out) {
  std::vector<std::string> receive = util::SplitList(options.receive);

  if (options.version) {
    out.Write("Version " + std::string(kVersion) + " \n");
    return Outcome::kDone;
  }

  std::vector<std::string> outputPaths;
  if (options.cout != kStdout) {
    outputPaths.push_back(options.cout);
  }
  if (options.hout != kStdout) {
    outputPaths.push_back(options.hout);
  }
  if (!options.goout.empty()) {
    outputPaths.push_back(options.goout);
  }
  RefuseInputsAsOutputs(outputPaths, options.inputs);

  Outputs outputs(out);
  util::Sink& source = options.cout == kStdout ? out : outputs.Open(options.cout);
  util::Sink& header = options.hout == kStdout ? out : outputs.Open(options.hout);
  util::Sink* goFile = nullptr;
  if (!options.goout.empty()) {
    try {
      goFile = &outputs.Open(options.goout);
    } catch (const util::Failure&) {
      throw util::Failure("could not open " + options.goout);
    }
  }

  util::ReserveHeapForInput(io::InputBytes(options.inputs));
  // What the parse builds is never freed: freeing a large schema's records
  // one by one, or what a failed parse had built, took a twentieth of a
  // run, and the process's end returns the memory whole. Statics hold it
  // (leak checkers see it reachable); a later run in the same process
  // replaces it.
  static parser::Parser& parser = *new parser::Parser;
  static std::optional<ast::Tavrel>& kept = *new std::optional<ast::Tavrel>;
  kept = parser::ParseDefinitions(ReadInputs(options.inputs), parser);
  const ast::Tavrel& schema = *kept;
  CheckReceiveList(receive, schema.Messages);

  const codegen::c::Options c{kVersion, HeaderName(options.hout), std::move(receive)};
  codegen::c::GenerateHeader(schema, c, header);
  codegen::c::GenerateSource(schema, c, source);
  bool goFormatted = true;
  if (goFile != nullptr) {
    // The one finding is the formatting error, said where the notes went.
    for (const diag::Diagnostic& d : codegen::go::Generate(schema, {kVersion, &out}, *goFile)) {
      out.Write(d.text + "\n");
      goFormatted = false;
    }
  }
  outputs.Close();
  return goFormatted ? Outcome::kDone : Outcome::kGoNotFormatted;
}

// Everything a run writes to standard output goes through `out`; the error
// line too, unless standard output is what failed.
void ReportError(FdSink& out, const std::string& message) {
  std::string line = "tavrelgen: " + message + "\n";
  if (out.error() == 0) {
    out.Write(line);
    if (out.Flush()) {
      return;
    }
  }
  WriteStderr(line);
}

}  // namespace

int Main(const std::vector<std::string>& args) {
  HoldStandardDescriptors();

  FlagResult flags = ParseFlags(args);
  if (flags.exitStatus) {
    WriteStderr(flags.diagnostics);
    return *flags.exitStatus;
  }

  FdSink out(1, "/dev/stdout", false);
  Outcome outcome;
  try {
    outcome = MainRun(flags.options, out);
  } catch (const util::Failure& failure) {
    ReportError(out, failure.what());
    return 1;
  } catch (const std::bad_alloc&) {
    ReportError(out, "out of memory");
    return 1;
  }
  if (!out.Flush()) {
    ReportError(out, out.ErrorText());
    return 1;
  }
  return outcome == Outcome::kDone ? 0 : 1;
}

}  // namespace tavrel::driver
