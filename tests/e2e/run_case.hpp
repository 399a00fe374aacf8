#pragma once
// One whole-run case (see cases/README.md), read from either of its two
// forms: a transcript file NAME.txt, or a directory NAME/ of files.
#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace tavrel::testing {

struct RunCase {
  std::vector<std::string> args;              // after argv[0]
  std::map<std::string, std::string> inputs;  // relative name -> bytes
  std::string status;                         // exit status, in decimal
  std::string out;                            // standard output
  std::string err;                            // standard error
  std::map<std::string, std::string> outputs;  // relative name -> bytes after the run
  std::vector<std::string> absent;             // names that must not exist after the run
};

// Reads a transcript; throws std::invalid_argument naming the line at fault.
RunCase ReadTranscript(const std::string& text);

// Reads a case directory; throws std::invalid_argument when it is incomplete.
RunCase ReadCaseDirectory(const std::filesystem::path& dir);

// A command line's words as a POSIX shell splits them, for the little a
// transcript uses: blanks between words, '...' literal, \ quoting one
// character; any other character a shell treats specially must be quoted.
std::vector<std::string> ShellWords(const std::string& line);

}  // namespace tavrel::testing
