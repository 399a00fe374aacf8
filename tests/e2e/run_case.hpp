#pragma once
// One whole-run case (see cases/README.md), read from either of its two
// forms: a transcript file NAME.txt, or a directory NAME/ of files.
// Folders of cases may hold further cases, as tavrel/ does tavrel's.
#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace tavrel::testing {

struct RunCase {
  std::string program = "tavrelgen";          // argv[0]: tavrelgen or tavrel
  std::vector<std::string> args;              // after argv[0]
  std::string input;                          // standard input; empty: /dev/null
  std::map<std::string, std::string> inputs;  // relative name -> bytes
  std::string status;                         // exit status, in decimal
  std::string out;                            // standard output
  std::string err;                            // standard error
  std::map<std::string, std::string> outputs;  // relative name -> bytes after the run
  std::vector<std::string> absent;             // names that must not exist after the run
  bool only = false;                           // nothing but the inputs and outputs exists after the run
};

// The cases below `root`, by their names relative to it without ".txt"
// (such as "tavrel/check/empty_input"), sorted. A directory holding a file
// `args` is a case; any other directory is a folder of more cases.
std::vector<std::string> CaseNames(const std::filesystem::path& root);

// Reads case `name` of CaseNames(root); throws std::invalid_argument
// naming the case and what is wrong with it.
RunCase ReadCase(const std::filesystem::path& root, const std::string& name);

// Reads a transcript; throws std::invalid_argument naming the line at fault.
RunCase ReadTranscript(const std::string& text);

// Reads a case directory; throws std::invalid_argument when it is incomplete.
RunCase ReadCaseDirectory(const std::filesystem::path& dir);

// A command line's words as a POSIX shell splits them, for the little a
// transcript uses: blanks between words, '...' literal, \ quoting one
// character; any other character a shell treats specially must be quoted.
std::vector<std::string> ShellWords(const std::string& line);

}  // namespace tavrel::testing
