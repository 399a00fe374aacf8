// Feeds argument lists to the option reader: the bytes split at NUL, the
// first piece as the program name. Every outcome must be one the reader
// defines: options and the inputs after them, the usage on a help request
// (status 0), or one of its error lines followed by the usage (status 2).
#include <cstddef>
#include <cstdint>
#include <algorithm>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "scratch.hpp"
#include "driver/flags.hpp"

namespace {

using tavrel::fuzz::Require;

bool StartsWith(std::string_view text, std::string_view prefix) { return text.substr(0, prefix.size()) == prefix; }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace tavrel::driver;
  std::vector<std::string> args;
  std::string_view bytes(reinterpret_cast<const char*>(data), size);
  if (!bytes.empty()) {
    for (std::size_t start = 0;;) {
      std::size_t nul = bytes.find('\0', start);
      args.emplace_back(bytes.substr(start, nul - start));
      if (nul == std::string_view::npos) {
        break;
      }
      start = nul + 1;
    }
  }

  const FlagResult result = ParseFlags(args);
  const std::string usage = Usage(args.empty() ? "" : args[0]);
  if (!result.exitStatus) {
    // The inputs are the arguments from some point after the program name on.
    const std::vector<std::string>& inputs = result.options.inputs;
    Require(result.diagnostics.empty());
    Require(args.empty() ? inputs.empty() : inputs.size() < args.size());
    Require(std::equal(inputs.rbegin(), inputs.rend(), args.rbegin()));
  } else if (*result.exitStatus == 0) {
    Require(result.diagnostics == usage);
  } else {
    Require(*result.exitStatus == 2);
    const std::string& text = result.diagnostics;
    Require(text.size() > usage.size() && text.substr(text.size() - usage.size()) == usage);
    const std::string line = text.substr(0, text.size() - usage.size());
    Require(line.back() == '\n');
    Require(StartsWith(line, "bad flag syntax: ") || StartsWith(line, "flag provided but not defined: -") ||
            StartsWith(line, "invalid boolean value ") || StartsWith(line, "flag needs an argument: -"));
  }
  return 0;
}
