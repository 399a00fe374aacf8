// Runs one tavrel subcommand (TAVREL_FUZZ_COMMAND: check, dbc, doc or
// json) as the program would, on an input made of its options and two
// definition files:
//
//   -node Ctl=Status,Drive -format html      <- first line: the options
//   struct P { ... } <RS> message ...        <- the rest: a.tavrel <RS> b.tavrel
//
// (<RS> is the byte 0x1e; without it everything is a.tavrel and b.tavrel
// is empty.) The files go to a scratch directory; "-o" writes there too.
// Besides crashes and sanitizer reports, it stops where the command breaks
// a promise of its usage text: a status other than 0, 1 and 2; a failure
// without a word on standard error; an error on standard error with
// status 0; nothing on standard output from a document written there;
// something on it from check; a file left in the directory other than
// the inputs and the -o file (a temporary file, a half-written output).
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "scratch.hpp"
#include "tavrel/commands.hpp"
#include "util/sink.hpp"

#ifndef TAVREL_FUZZ_COMMAND
#error "TAVREL_FUZZ_COMMAND names the subcommand"
#endif

namespace fs = std::filesystem;

namespace {

using tavrel::fuzz::Require;
using tavrel::fuzz::Scratch;
using tavrel::fuzz::WriteFile;

std::vector<std::string> Words(std::string_view line) {
  std::vector<std::string> words;
  std::size_t start = 0;
  while (start < line.size()) {
    std::size_t end = line.find(' ', start);
    if (end == std::string_view::npos) end = line.size();
    if (end > start) words.emplace_back(line.substr(start, end - start));
    start = end + 1;
  }
  return words;
}

// The name of an option word: "-o=x" and "--o" are both "o".
std::string_view OptionName(std::string_view word) {
  std::string_view name = word.substr(0, word.find('='));
  while (!name.empty() && name[0] == '-') name.remove_prefix(1);
  return name;
}

// A request for the usage text, which goes to standard output.
bool Help(std::string_view word) {
  return word.starts_with('-') && (OptionName(word) == "h" || OptionName(word) == "help");
}

// An error diagnostic: "FILE:LINE:COLUMN: error: ..." on one of the
// inputs, or "tavrel dbc: error: ..." about the command line. (A source
// line quoted under a warning may hold "error:" too.)
bool HasErrorLine(const std::string& text, const fs::path& dir) {
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    std::string_view line(text.data() + start, end - start);
    if ((line.starts_with(dir.string()) || line.starts_with("tavrel ")) && line.find(": error: ") != line.npos) {
      return true;
    }
    start = end + 1;
  }
  return false;
}

// An option that would name a file outside the scratch directory, or
// write somewhere the harness does not look.
bool Unsafe(std::string_view word) {
  if (word.find('/') != std::string_view::npos) return true;
  return word.starts_with('-') && OptionName(word) == "o" && word != "-o";
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const std::size_t eol = bytes.find('\n');
  if (eol == std::string_view::npos) return 0;
  const std::string_view files = bytes.substr(eol + 1);
  const std::size_t split = files.find('\x1e');

  const fs::path& dir = Scratch();
  const fs::path a = dir / "a.tavrel", b = dir / "b.tavrel", out = dir / "out";
  std::vector<std::string> args = {"tavrel", TAVREL_FUZZ_COMMAND};
  bool toFile = false, help = false;
  for (std::string& word : Words(bytes.substr(0, eol))) {
    if (Unsafe(word)) return 0;
    help = help || Help(word);
    args.push_back(std::move(word));
    if (args.back() == "-o") {
      args.push_back(out.string());
      toFile = true;
    }
  }
  args.push_back(a.string());
  args.push_back(b.string());

  WriteFile(a, files.substr(0, split));
  WriteFile(b, split == std::string_view::npos ? std::string_view() : files.substr(split + 1));
  std::error_code ignored;
  fs::remove(out, ignored);

  tavrel::util::StringSink stdoutText, stderrText;
  tavrel::cli::Io io{stdoutText, stderrText};
  const int status = tavrel::cli::Main(args, io);

  Require(status == 0 || status == 1 || status == 2);
  Require(status == 0 || !stderrText.str().empty());
  if (status == 0) {
    Require(!HasErrorLine(stderrText.str(), dir));
    const bool document = std::string_view(TAVREL_FUZZ_COMMAND) != "check";
    if (!help) Require(stdoutText.str().empty() == (!document || toFile));
  }
  for (const fs::directory_entry& entry : fs::directory_iterator(dir)) {
    const fs::path& p = entry.path();
    Require(p == a || p == b || (p == out && toFile && status == 0));
  }
  return 0;
}
