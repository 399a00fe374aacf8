// Runs of the built tool where the surroundings matter: unusual standard
// output, failing devices, directories and very large inputs.
#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <cstdio>
#include <string>

#include "support/files.hpp"
#include "support/process.hpp"

namespace tavrel::driver {
namespace {

namespace fs = std::filesystem;
using testing::Launch;
using testing::Outcome;
using testing::ReadFile;
using testing::RunTool;
using testing::TempDir;
using testing::Tool;
using testing::WriteFile;

// Runs the tool in a fresh temporary directory per test and compares exit status, both output
// streams and written files with what is expected. Several tests first make an ordinary run,
// through GenerateExample or directly, and use its files as the reference for a run with unusual
// outputs. RunTool serves runs with ordinary standard output; where that stream is replaced or
// closed, a Launch from Tool is altered before testing::Run starts it.
const fs::path kExample = fs::path(TAVREL_SOURCE_DIR) / "examples" / "example.tavrel";

constexpr const char* kValid =
    "message Ping 0x10 {\n"
    "  seq uint8\n"
    "}\n";

// The texts of one run of the example, each written to its own file.
struct Generated {
  std::string header, source, go, notes;
};

// Each text gets its own file under ref/, away from the files of the run under test. headerName
// should be the base name that run gives its header ("stdout" for /dev/stdout), so that text
// depending on the name agrees.
Generated GenerateExample(const TempDir& dir, const std::string& headerName) {
  fs::create_directories(dir / "ref");
  Outcome run = RunTool({"-receive", "Command", "-hout", "ref/" + headerName, "-cout", "ref/c", "-goout", "ref/g",
                         kExample.string()},
                        dir.path());
  EXPECT_EQ(run.status, 0);
  Generated generated{ReadFile(dir / "ref" / headerName), ReadFile(dir / "ref" / "c"), ReadFile(dir / "ref" / "g"),
                      run.out};
  EXPECT_NE(generated.header, "");
  EXPECT_NE(generated.source, "");
  EXPECT_NE(generated.go, "");
  return generated;
}

TEST(RunOrder, StandardOutputCarriesHeaderThenSource) {
  TempDir dir;
  Generated ref = GenerateExample(dir, "stdout");
  Outcome run = RunTool({"-receive", "Command", kExample.string()}, dir.path());
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.err, "");
  // Comparing inside EXPECT_TRUE keeps a mismatch from printing both whole texts.
  EXPECT_TRUE(run.out == ref.header + ref.source) << "standard output is not header + source";
  EXPECT_NE(ref.notes, "");  // the example has fields the Go file leaves out
}

TEST(RunOrder, OneFileNamedThriceGetsHeaderSourceAndGoInOrder) {
  TempDir dir;
  Generated ref = GenerateExample(dir, "all");
  fs::create_directory(dir / "sub");
  // The target is resolved from sub/, so it means all in the test directory. The link dangles
  // until the run creates that file.
  fs::create_symlink("../all", dir / "sub" / "link");
  // Three spellings reach one file, and the options come in the reverse of the expected order, so
  // neither spelling nor option order may affect the result.
  Outcome run =
      RunTool({"-receive", "Command", "-goout", "sub/link", "-cout", "./all", "-hout", "all", kExample.string()},
              dir.path());
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.out, ref.notes);
  EXPECT_TRUE(ReadFile(dir / "all") == ref.header + ref.source + ref.go) << "all is not header + source + Go";
}

// Enough messages that every output is several of the blocks the files
// are written behind in; base-type fields only, so no notes.
std::string ManyMessages(int count) {
  std::string text;
  for (int i = 0; i < count; ++i) {
    char id[16];
    std::snprintf(id, sizeof id, "0x%x", 0x100 + i);
    text += "message M" + std::to_string(i) + " " + id + " {\n";
    for (const char* field : {"a", "b", "c", "d", "e", "f", "g", "h"}) text += "  " + std::string(field) + " uint32\n";
    text += "}\n";
  }
  return text;
}

// Files are written behind the generators, standard output in place: both
// must carry the same bytes, and a failing device is still the run's error.
TEST(RunOrder, LargeFilesHoldWhatStandardOutputCarries) {
  TempDir dir;
  WriteFile(dir / "many.tavrel", ManyMessages(8000));
  Outcome files = RunTool({"-receive", "M7", "-hout", "h", "-cout", "c", "-goout", "g", "many.tavrel"}, dir.path());
  ASSERT_EQ(files.status, 0);
  EXPECT_EQ(files.out, "");
  const std::string header = ReadFile(dir / "h"), source = ReadFile(dir / "c"), go = ReadFile(dir / "g");
  ASSERT_GT(header.size(), std::size_t{1} << 20);
  ASSERT_GT(source.size(), std::size_t{4} << 20);
  ASSERT_GT(go.size(), std::size_t{1} << 20);

  Outcome sourceOut = RunTool({"-receive", "M7", "-hout", "h", "-cout", "stdout", "many.tavrel"}, dir.path());
  EXPECT_EQ(sourceOut.status, 0);
  EXPECT_TRUE(sourceOut.out == source) << "the source file differs from the source on standard output";
  Outcome headerOut = RunTool({"-receive", "M7", "-hout", "stdout", "-cout", "c2", "many.tavrel"}, dir.path());
  EXPECT_EQ(headerOut.status, 0);
  EXPECT_TRUE(headerOut.out == header) << "the header file differs from the header on standard output";
  // One file named thrice (its name is the header's, which the source
  // includes): one handle, the three texts in the order of the run.
  fs::create_directory(dir / "sub");
  Outcome shared =
      RunTool({"-receive", "M7", "-hout", "sub/h", "-cout", "sub/h", "-goout", "./sub/h", "many.tavrel"}, dir.path());
  EXPECT_EQ(shared.status, 0);
  EXPECT_TRUE(ReadFile(dir / "sub" / "h") == header + source + go) << "sub/h is not header + source + Go";

  Outcome full = RunTool({"-receive", "M7", "-hout", "h3", "-cout", "/dev/full", "-goout", "g3", "many.tavrel"},
                         dir.path());
  EXPECT_EQ(full.status, 1);
  EXPECT_EQ(full.out, "tavrelgen: write /dev/full: no space left on device\n");
  EXPECT_TRUE(ReadFile(dir / "h3") == header) << "the header next to the full device is incomplete";
  EXPECT_TRUE(ReadFile(dir / "g3") == go) << "the Go file next to the full device is incomplete";
}

// Where no thread can be started (here: another user allowed one process),
// the files are written in place, with the same bytes, and the run
// succeeds instead of stopping.
TEST(RunOrder, NoThreadToBeHadWritesTheFilesInPlace) {
  const char* prlimit = "/usr/bin/prlimit";
  const char* setpriv = "/usr/bin/setpriv";
  if (::geteuid() != 0 || ::access(prlimit, X_OK) != 0 || ::access(setpriv, X_OK) != 0) {
    GTEST_SKIP() << "needs root, prlimit and setpriv to run the tool as another user limited to one process";
  }
  TempDir ref, limited;
  const std::string defs = ManyMessages(8000);
  WriteFile(ref / "many.tavrel", defs);
  const std::vector<std::string> args = {"-receive", "M7", "-hout", "h", "-cout", "c", "-goout", "g", "many.tavrel"};
  ASSERT_EQ(RunTool(args, ref.path()).status, 0);

  // A folder the other user may enter, with a copy of the tool: the build
  // tree may lie in a folder only its owner may.
  fs::permissions(limited.path(), fs::perms::all);
  WriteFile(limited / "many.tavrel", defs);
  fs::copy_file(Tool({}, {}).program, limited / "tavrelgen");
  std::vector<std::string> argv = {prlimit,           "--nproc=1",      "--", setpriv, "--reuid=65534",
                                   "--regid=65534",   "--clear-groups", (limited / "tavrelgen").string()};
  argv.insert(argv.end(), args.begin(), args.end());
  // LeakSanitizer's check at the exit (a sanitizer build) needs a task of
  // its own too.
  Outcome run = testing::Run(argv, limited.path(), {"ASAN_OPTIONS=detect_leaks=0"});
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out, "");
  EXPECT_EQ(run.err, "");
  for (const char* file : {"h", "c", "g"}) {
    EXPECT_TRUE(ReadFile(limited / file) == ReadFile(ref / file)) << file << " differs from the run with a thread";
  }
}

TEST(FailingOutputs, FullDeviceFailsTheRunAndKeepsTheOtherFiles) {
  TempDir dir;
  WriteFile(dir / "ping.tavrel", kValid);
  fs::create_directory(dir / "d");
  // Declared outside the block because the table below copies its texts.
  Generated ref;
  {
    // The header is named "full" here as in the failing runs.
    Outcome run = RunTool({"-receive", "Ping", "-hout", "full", "-cout", "c", "-goout", "g", "ping.tavrel"},
                          dir.path());
    ASSERT_EQ(run.status, 0);
    ref = {ReadFile(dir / "full"), ReadFile(dir / "c"), ReadFile(dir / "g"), run.out};
  }
  struct Case {
    std::vector<std::string> args;
    std::string kept;  // the file that must still hold its whole text
    std::string text;
  };
  // Each row sends one output to /dev/full, where every write fails for lack of space. The
  // header's base name stays "full" in all rows, which keeps the source comparable with the
  // reference.
  const std::vector<Case> table = {
      {{"-cout", "/dev/full", "-hout", "d/full", "-goout", "g"}, "g", ref.go},
      {{"-cout", "c", "-hout", "/dev/full", "-goout", "g"}, "c", ref.source},
      {{"-cout", "c", "-hout", "d/full", "-goout", "/dev/full"}, "c", ref.source},
  };
  for (const Case& c : table) {
    // The odd positions are the values of the three options, so a row needs three option and value
    // pairs.
    SCOPED_TRACE(c.args[1] + " " + c.args[3] + " " + c.args[5]);
    std::vector<std::string> args = {"-receive", "Ping"};
    args.insert(args.end(), c.args.begin(), c.args.end());
    args.push_back("ping.tavrel");
    Outcome run = RunTool(args, dir.path());
    EXPECT_EQ(run.status, 1);
    // Standard output still works here, so it carries the message and standard error stays empty.
    EXPECT_EQ(run.out, "tavrelgen: write /dev/full: no space left on device\n");
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(ReadFile(dir / c.kept), c.text);
  }
}

TEST(FailingOutputs, BrokenStandardOutputReportsOnStandardError) {
  TempDir dir;
  WriteFile(dir / "ping.tavrel", kValid);
  struct Case {
    std::vector<std::string> args;
    std::string err;
  };
  // The third row reaches standard output only through the path given to -goout. In the last row
  // the undefined name is the failure reported, not the write error met while reporting it.
  const std::vector<Case> table = {
      {{"-version"}, "tavrelgen: write /dev/stdout: no space left on device\n"},
      {{"-receive", "Ping", "ping.tavrel"}, "tavrelgen: write /dev/stdout: no space left on device\n"},
      {{"-receive", "Ping", "-cout", "c", "-hout", "h", "-goout", "/dev/stdout", "ping.tavrel"},
       "tavrelgen: write /dev/stdout: no space left on device\n"},
      {{"-receive", "Nope", "ping.tavrel"}, "tavrelgen: error: message name Nope is not defined\n"},
  };
  for (const Case& c : table) {
    SCOPED_TRACE(c.args.back());
    Launch launch = Tool(c.args, dir.path());
    launch.stdoutPath = "/dev/full";
    Outcome run = testing::Run(launch);
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err, c.err);
  }
}

// A process killed by a signal has no exit status, so only the signal and the silence are checked.
TEST(FailingOutputs, ReaderGoneEndsQuietlyBySigpipe) {
  TempDir dir;
  Launch launch = Tool({"-version"}, dir.path());
  launch.stdoutReaderGone = true;
  Outcome run = testing::Run(launch);
  EXPECT_EQ(run.signal, SIGPIPE);
  EXPECT_EQ(run.err, "");
}

// With descriptor 1 closed, the next open may receive that number, and header text meant for
// standard output would then land in the source file. Comparing c with a reference run detects
// this.
TEST(FailingOutputs, ClosedStandardOutputIsNotHandedToAFile) {
  TempDir dir;
  // Enough messages that the header goes out in several blocks while the
  // source file is still open.
  std::string text;
  for (int i = 1; i <= 2000; ++i) {
    // The decimal digits of i are read as hexadecimal with a 0 appended: 1 gives 0x10 and 2000
    // gives 0x20000, so each message has its own name and number.
    text += "message M" + std::to_string(i) + " 0x" + std::to_string(i) + "0 {\n  a uint8\n}\n";
  }
  WriteFile(dir / "many.tavrel", text);
  fs::create_directory(dir / "ref");
  Outcome ref = RunTool({"-cout", "ref/c", "-hout", "ref/stdout", "many.tavrel"}, dir.path());
  ASSERT_EQ(ref.status, 0);
  // Guards the premise of the test: a small header might go out in one block.
  ASSERT_GT(ReadFile(dir / "ref" / "stdout").size(), 200000u);

  Launch launch = Tool({"-cout", "c", "many.tavrel"}, dir.path());
  launch.stdoutClosed = true;
  Outcome run = testing::Run(launch);
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.err, "tavrelgen: write /dev/stdout: bad file descriptor\n");
  EXPECT_TRUE(ReadFile(dir / "c") == ReadFile(dir / "ref" / "c")) << "c holds more than the source";

  // Repeats the check with a run that names no files at all.
  launch = Tool({"-version"}, dir.path());
  launch.stdoutClosed = true;
  run = testing::Run(launch);
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.err, "tavrelgen: write /dev/stdout: bad file descriptor\n");
}

TEST(BadInputs, DirectoryOpensAndFailsToRead) {
  TempDir dir;
  WriteFile(dir / "ping.tavrel", kValid);
  fs::create_directory(dir / "defs");
  Outcome run = RunTool({"-cout", "c", "-hout", "h", "-goout", "g", "ping.tavrel", "defs"}, dir.path());
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.out, "tavrelgen: read defs: is a directory\n");
  EXPECT_EQ(run.err, "");
  // The valid ping.tavrel comes first, yet none of its generated text may appear once a later
  // input fails to read.
  for (const char* name : {"c", "h", "g"}) {
    EXPECT_EQ(ReadFile(dir / name), "") << name;
  }
}

TEST(BadInputs, HundredMegabytesAreReadWhole) {
  TempDir dir;
  // Valid definitions, then a NUL far into the text: the whole file must be
  // read and joined to reach it, and the line count runs through it.
  const std::string line = "# padding padding padding padding padding padding padding padding padding\n";
  // The division rounds down, so the padding falls short of 100 MiB by less than one line.
  const std::size_t lines = (100u << 20) / line.size();
  std::string text = "struct P {\n  x int8\n}\n";
  text.reserve(text.size() + lines * line.size() + 1);
  for (std::size_t i = 0; i < lines; ++i) {
    text += line;
  }
  // Appended as a character, since a string literal would end at the NUL and add nothing.
  text += '\0';
  WriteFile(dir / "big.tavrel", text);
  text.clear();
  // clear alone may keep the capacity; this asks for the memory back before the tool needs its
  // own.
  text.shrink_to_fit();
  Outcome run = RunTool({"-cout", "c", "-hout", "h", "big.tavrel"}, dir.path());
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.out, "tavrelgen: " + std::to_string(lines + 4) +
                         ":1: error: expected one of \xe2\x90\x9a, kwdStruct, kwdMessage, or kwdEnum; got: "
                         "unknown/invalid token \"\\x00\"\n");
  EXPECT_EQ(run.err, "");
}

}  // namespace
}  // namespace tavrel::driver
