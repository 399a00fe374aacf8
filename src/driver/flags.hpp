#pragma once
// tavrelgen's command line: its five options, read by util::FlagSet the
// way Go's `flag` package reads them.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tavrel::driver {

struct Options {
  std::string cout = "stdout";
  std::string hout = "stdout";
  std::string goout;
  std::string receive;
  bool version = false;
  std::vector<std::string> inputs;  // the arguments after the options
};

// What the command line came to: options to run with, or an exit status
// (0 for a help request, 2 for an option error) with the text that goes to
// standard error before exiting.
struct FlagResult {
  Options options;
  std::optional<int> exitStatus;
  std::string diagnostics;
};

// args[0] is the program name as invoked (it appears in the usage text).
FlagResult ParseFlags(const std::vector<std::string>& args);

// "Usage of PROGRAM:\n" followed by one entry per option, alphabetically.
std::string Usage(std::string_view program);

}  // namespace tavrel::driver
