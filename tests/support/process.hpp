#pragma once
// Running programs from tests: fork and exec, no shell between, with
// standard output and standard error captured whole.
#include <filesystem>
#include <string>
#include <vector>

namespace tavrel::testing {

namespace fs = std::filesystem;

struct Launch {
  std::string program;            // path of the executable
  std::vector<std::string> argv;  // argv[0] included
  fs::path cwd;                   // empty: the test's own
  std::vector<std::string> env;   // NAME=VALUE set in addition
  std::string input;              // standard input; empty: /dev/null
  fs::path stdoutPath;            // empty: captured; else opened for writing
  bool stdoutReaderGone = false;  // stdout is a pipe nobody reads
  bool stdoutClosed = false;      // the program starts without descriptor 1
};

struct Outcome {
  int status = -1;  // exit status, or -1 when killed
  int signal = 0;   // the killing signal
  std::string out;  // captured standard output
  std::string err;  // captured standard error
};

// Runs to completion.
Outcome Run(const Launch& launch);

// Runs argv (argv[0] the program's path) in `cwd` with `env` added.
Outcome Run(const std::vector<std::string>& argv, const fs::path& cwd = {}, const std::vector<std::string>& env = {});

// Runs `program` with `argv` as its argument vector (argv[0] as the
// program should see its name) in `cwd`.
Outcome RunAs(const std::string& program, std::vector<std::string> argv, const fs::path& cwd);

// The built tool as "tavrelgen" in `cwd`, for a test to adjust.
Launch Tool(const std::vector<std::string>& args, const fs::path& cwd);

// Runs the built tool as "tavrelgen" in `cwd`.
Outcome RunTool(const std::vector<std::string>& args, const fs::path& cwd);

}  // namespace tavrel::testing
