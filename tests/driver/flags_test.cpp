// The option reader must read command lines exactly as Go's flag package
// does with the same five options; most cases are checked against a small
// Go program built here with the installed Go toolchain.
#include "driver/flags.hpp"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "support/files.hpp"
#include "support/gotool.hpp"
#include "support/process.hpp"

namespace tavrel::driver {
namespace {

namespace fs = std::filesystem;
using testing::Launch;
using testing::TempDir;

// Expected usage text for a program invoked as "tavrelgen". Options stand in alphabetical order,
// and a default is shown only where it is neither empty nor false, so -goout, -receive and
// -version show none.
constexpr const char* kUsage =
    "Usage of tavrelgen:\n"
    "  -cout string\n"
    "    \tA filname where to store the C code. (default \"stdout\")\n"
    "  -goout string\n"
    "    \tA filname where to store the go code (.go file).\n"
    "  -hout string\n"
    "    \tA filname where to store the C interface code (.h file). (default \"stdout\")\n"
    "  -receive string\n"
    "    \tComma separated list of signals to receive\n"
    "  -version\n"
    "    \tPrint version and exit\n";

// The observable result of reading one command line: what would go to
// standard error, the exit status, and the values read (printed only when
// the run would go on).
struct Reading {
  // Stays empty when the run would end early, for help as well as for errors.
  std::string values;
  std::string err;
  int status = 0;
};

// Writes one value with its length in bytes in front, so that empty values and values holding
// spaces stay unambiguous: "cout" with "a b" gives "cout 3 a b". The format must match field() in
// kGoReader byte for byte, since the two outputs are compared as text.
std::string Field(const std::string& name, const std::string& value) {
  return name + " " + std::to_string(value.size()) + " " + value + "\n";
}

// Reads argv in process and puts the result in the form the Go program prints. argv[0] is the
// program name, as in main.
Reading ReadWithOurs(const std::vector<std::string>& argv) {
  FlagResult result = ParseFlags(argv);
  Reading reading;
  reading.err = result.diagnostics;
  reading.status = result.exitStatus.value_or(0);
  // Help sets an exit status of 0, which value_or(0) makes equal to an unset one. Only the empty
  // values tell help from a run that goes on.
  if (!result.exitStatus) {
    const Options& o = result.options;
    // The order of the fields must be that of the prints in kGoReader.
    reading.values = Field("cout", o.cout) + Field("hout", o.hout) + Field("goout", o.goout) +
                     Field("receive", o.receive) + "version " + (o.version ? "true" : "false") + "\n";
    for (const std::string& input : o.inputs) {
      reading.values += Field("arg", input);
    }
  }
  return reading;
}

// The reference reader. On help or a bad option flag.Parse writes to standard error and exits with
// 0 or 2 before the first print, so standard output is empty just as Reading::values is. A changed
// option name, default or help text must be changed here and in kUsage alike.
constexpr const char* kGoReader = R"(package main

import (
	"flag"
	"fmt"
)

func field(name, value string) {
	fmt.Printf("%s %d %s\n", name, len(value), value)
}

func main() {
	cout := flag.String("cout", "stdout", "A filname where to store the C code.")
	hout := flag.String("hout", "stdout", "A filname where to store the C interface code (.h file).")
	goout := flag.String("goout", "", "A filname where to store the go code (.go file).")
	receive := flag.String("receive", "", "Comma separated list of signals to receive")
	version := flag.Bool("version", false, "Print version and exit")
	flag.Parse()
	field("cout", *cout)
	field("hout", *hout)
	field("goout", *goout)
	field("receive", *receive)
	fmt.Printf("version %v\n", *version)
	for _, arg := range flag.Args() {
		field("arg", arg)
	}
}
)";

// Builds the Go reader once for the whole suite and runs it once per command line. The static
// members carry the result of the build from the suite's setup to each test.
class GoFlagComparison : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    std::optional<std::string> go = gotool::Find("go");
    if (!go) {
      // Only recorded here; SetUp turns it into a skip for each test.
      goMissing_ = true;
      return;
    }
    dir_ = new TempDir;
    testing::WriteFile(*dir_ / "main.go", kGoReader);
    gotool::WriteModule(dir_->path(), "optionreader");
    testing::Outcome built = gotool::Run({*go, "build", "-o", "optionreader", "main.go"}, dir_->path());
    if (built.status != 0) {
      // Kept as text so that each test fails in SetUp with the build's output, rather than on a
      // program that is not there.
      buildError_ = "go build failed:\n" + built.out + built.err;
    }
  }
  static void TearDownTestSuite() {
    // dir_ is still null when Go was not found, and deleting null does nothing.
    delete dir_;
    dir_ = nullptr;
  }
  void SetUp() override {
    if (goMissing_) {
      GTEST_SKIP() << gotool::Missing("go") << ": cannot compare with Go's flag package";
    }
    ASSERT_EQ(buildError_, "");
  }

  static Reading ReadWithGo(const std::vector<std::string>& argv) {
    Launch run;
    // The program to run is given apart from argv, so argv[0] can be any name from the table, such
    // as "/opt/some dir/tavrelgen", and still reach the usage text.
    run.program = (*dir_ / "optionreader").string();
    run.argv = argv;
    testing::Outcome outcome = testing::Run(run);
    return Reading{outcome.out, outcome.err, outcome.status};
  }

  static inline TempDir* dir_ = nullptr;
  static inline bool goMissing_ = false;
  static inline std::string buildError_;
};

// Compares status, standard error and values for each command line, so the table needs no expected
// results: a new case is just another argv.
TEST_F(GoFlagComparison, CommandLinesReadAlike) {
  const std::vector<std::vector<std::string>> table = {
      {"tavrelgen"},
      {"tavrelgen", "a.tavrel", "b.tavrel"},
      {"tavrelgen", "-cout", "c.c", "-hout=h.h", "--goout", "g.go", "--receive=A,B", "x", "y"},
      {"tavrelgen", "--", "-cout", "x"},
      {"tavrelgen", "-", "-cout", "x"},
      {"tavrelgen", "-"},
      {"tavrelgen", "---x"},
      {"tavrelgen", "-=x"},
      {"tavrelgen", "--=x"},
      {"tavrelgen", "-cout"},
      {"tavrelgen", "a", "-cout"},
      {"tavrelgen", "--receive"},
      {"tavrelgen", "-cout="},
      {"tavrelgen", "--cout=x"},
      {"tavrelgen", "-cout=a=b"},
      {"tavrelgen", "-cout", "-hout"},
      {"tavrelgen", "-cout", "--", "f"},
      {"tavrelgen", "-cout", "a", "-cout", "b", "--cout=c"},
      {"tavrelgen", "-receive", ""},
      {"tavrelgen", "-receive", "a,,b", "-receive="},
      {"tavrelgen", "-version"},
      {"tavrelgen", "--version", "a"},
      {"tavrelgen", "-version", "false"},
      {"tavrelgen", "-version", "-version=false"},
      {"tavrelgen", "-version=0"},
      {"tavrelgen", "-version=1"},
      {"tavrelgen", "-version=t"},
      {"tavrelgen", "-version=F"},
      {"tavrelgen", "-version=TRUE"},
      {"tavrelgen", "-version=False"},
      {"tavrelgen", "-version=maybe"},
      {"tavrelgen", "-version="},
      {"tavrelgen", "-version=tRuE"},
      {"tavrelgen", "-version=yes"},
      {"tavrelgen", "-version=\xff\t\"\\x"},
      {"tavrelgen", "-h"},
      {"tavrelgen", "-help"},
      {"tavrelgen", "--help"},
      {"tavrelgen", "--h=1"},
      {"tavrelgen", "-cout", "x", "-help", "-y"},
      {"tavrelgen", "-x"},
      {"tavrelgen", "-x=1"},
      {"tavrelgen", "--unknown-option", "v"},
      {"tavrelgen", "-Cout", "x"},
      {"tavrelgen", "-cout x"},
      {"tavrelgen", "-x", "-h"},
      {"tavrelgen", "a.tavrel", "-cout", "x", "--", "-h"},
      {"/opt/some dir/tavrelgen", "-h"},
      {"./tavrelgen", "-nope"},
  };
  for (const std::vector<std::string>& argv : table) {
    std::string shown;
    for (const std::string& arg : argv) {
      shown += " [" + arg + "]";
    }
    // Brackets around each argument make empty ones and those with spaces visible when a case
    // fails.
    SCOPED_TRACE("argv:" + shown);
    Reading go = ReadWithGo(argv);
    Reading ours = ReadWithOurs(argv);
    EXPECT_EQ(ours.status, go.status);
    EXPECT_EQ(ours.err, go.err);
    EXPECT_EQ(ours.values, go.values);
  }
}

// Ties kUsage to the real flag package, which lets the tests below rely on it without Go.
TEST_F(GoFlagComparison, UsageTextIsGos) {
  Reading go = ReadWithGo({"tavrelgen", "-h"});
  EXPECT_EQ(go.err, kUsage);
  EXPECT_EQ(Usage("tavrelgen"), kUsage);
}

// The same behaviours, checked without Go, so that a machine without the
// toolchain still catches the main faults.
TEST(OptionReader, ValuesAndStoppingPoints) {
  struct Case {
    std::vector<std::string> argv;
    std::string values;
  };
  // A string option takes the next argument even if it starts with a dash, so "-cout", "-x" stores
  // "-x". Reading stops at the first plain argument: after "in", "-cout" and "y" are inputs. The
  // first "--" is dropped and a second one kept as an input, while "-" itself is an input. When an
  // option is repeated the last value wins, as "-version=1", "-version=f" gives false.
  const std::vector<Case> table = {
      {{"t"}, "cout 6 stdout\nhout 6 stdout\ngoout 0 \nreceive 0 \nversion false\n"},
      {{"t", "-cout", "-x", "--hout=a=b", "-goout=", "-receive", "R", "-version", "in", "-cout", "y"},
       "cout 2 -x\nhout 3 a=b\ngoout 0 \nreceive 1 R\nversion true\narg 2 in\narg 5 -cout\narg 1 y\n"},
      {{"t", "-version=1", "-version=f", "--", "--", "-"},
       "cout 6 stdout\nhout 6 stdout\ngoout 0 \nreceive 0 \nversion false\narg 2 --\narg 1 -\n"},
      {{"t", "-", "-cout", "x"},
       "cout 6 stdout\nhout 6 stdout\ngoout 0 \nreceive 0 \nversion false\narg 1 -\narg 5 -cout\narg 1 x\n"},
  };
  for (const Case& c : table) {
    SCOPED_TRACE(c.values);
    Reading reading = ReadWithOurs(c.argv);
    EXPECT_EQ(reading.status, 0);
    EXPECT_EQ(reading.err, "");
    EXPECT_EQ(reading.values, c.values);
  }
}

TEST(OptionReader, ErrorsAndHelp) {
  struct Case {
    std::vector<std::string> argv;
    int status;
    std::string firstLine;  // before the usage text; empty for help
  };
  // An unknown option is reported with one dash and without its value, so "--x=-h" gives "-x" and
  // its "-h" does not count as help. Bad syntax instead repeats the whole argument, as with
  // "---cout". In the second case help ends the reading before "-x" is seen.
  const std::vector<Case> table = {
      {{"tavrelgen", "-h"}, 0, ""},
      {{"tavrelgen", "--help", "-x"}, 0, ""},
      {{"tavrelgen", "-x"}, 2, "flag provided but not defined: -x\n"},
      {{"tavrelgen", "--x=-h"}, 2, "flag provided but not defined: -x\n"},
      {{"tavrelgen", "--hout"}, 2, "flag needs an argument: -hout\n"},
      {{"tavrelgen", "---cout"}, 2, "bad flag syntax: ---cout\n"},
      {{"tavrelgen", "-=cout"}, 2, "bad flag syntax: -=cout\n"},
      {{"tavrelgen", "-version=maybe"}, 2, "invalid boolean value \"maybe\" for -version: parse error\n"},
      {{"tavrelgen", "-version="}, 2, "invalid boolean value \"\" for -version: parse error\n"},
  };
  for (const Case& c : table) {
    SCOPED_TRACE(c.argv.back());
    Reading reading = ReadWithOurs(c.argv);
    EXPECT_EQ(reading.status, c.status);
    // Each argv[0] in the table has to be "tavrelgen", because the usage text names it and kUsage
    // has that name fixed.
    EXPECT_EQ(reading.err, c.firstLine + kUsage);
    EXPECT_EQ(reading.values, "");
  }
}

TEST(OptionReader, UsageNamesTheProgramAsInvoked) {
  std::string usage = Usage("../bin/tavrel gen");
  // Only the first line depends on the name, so the rest is taken from kUsage after its first line
  // feed. The space in the name shows that it is used unquoted and with its directory.
  EXPECT_EQ(usage, "Usage of ../bin/tavrel gen:\n" + std::string(kUsage).substr(std::string_view(kUsage).find('\n') + 1));
}

}  // namespace
}  // namespace tavrel::driver
