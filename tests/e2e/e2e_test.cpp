// Whole runs of the built programs. Each case under tests/e2e/cases (see
// cases/README.md), a transcript NAME.txt or a directory NAME/, is one run:
// its input files are written to a fresh directory, the program the case
// names, tavrelgen or tavrel, runs there with the case's arguments and
// standard input, and standard output, standard error, the exit status and
// the named files must match exactly.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <set>

#include "e2e/run_case.hpp"
#include "support/files.hpp"
#include "support/process.hpp"

namespace tavrel::testing {
namespace {

const fs::path kCases = fs::path(TAVREL_SOURCE_DIR) / "tests" / "e2e" / "cases";

// After the run the directory holds the inputs and the named outputs and
// nothing else (no half-written file beside an output), and every input
// that is no output keeps its bytes.
void ExpectOnly(const RunCase& expected, const fs::path& work) {
  std::set<std::string> files, dirs;
  for (const auto* named : {&expected.inputs, &expected.outputs}) {
    for (const auto& [name, text] : *named) {
      files.insert(name);
      for (fs::path up = fs::path(name).parent_path(); !up.empty(); up = up.parent_path()) {
        dirs.insert(up.generic_string());
      }
    }
  }
  for (const fs::directory_entry& entry : fs::recursive_directory_iterator(work)) {
    const std::string name = fs::relative(entry.path(), work).generic_string();
    const bool known = entry.is_symlink()     ? false
                       : entry.is_directory() ? dirs.count(name) > 0
                                              : entry.is_regular_file() && files.count(name) > 0;
    EXPECT_TRUE(known) << name << " exists after the run, and the case names no such file";
  }
  for (const auto& [name, text] : expected.inputs) {
    if (expected.outputs.count(name)) {
      continue;
    }
    if (!fs::is_regular_file(work / name)) {
      ADD_FAILURE() << "input " << name << " is gone";
    } else {
      EXPECT_EQ(ReadFile(work / name), text) << "input " << name << " changed";
    }
  }
}

class Case : public ::testing::TestWithParam<std::string> {};

TEST_P(Case, RunsAsExpected) {
  SCOPED_TRACE("case " + (kCases / GetParam()).string());
  const RunCase expected = ReadCase(kCases, GetParam());
  TempDir work;
  for (const auto& [name, text] : expected.inputs) {
    WriteFile(work / name, text);
  }

  Launch launch;
  launch.program = expected.program == "tavrel" ? TAVREL_COMPANION : TAVREL_BINARY;
  launch.argv = {expected.program};
  launch.argv.insert(launch.argv.end(), expected.args.begin(), expected.args.end());
  launch.cwd = work.path();
  launch.input = expected.input;
  Outcome outcome = tavrel::testing::Run(launch);

  EXPECT_EQ(outcome.signal, 0) << "killed by a signal";
  EXPECT_EQ(std::to_string(outcome.status), expected.status) << "exit status";
  EXPECT_EQ(outcome.out, expected.out) << "standard output";
  EXPECT_EQ(outcome.err, expected.err) << "standard error";
  for (const auto& [name, text] : expected.outputs) {
    ASSERT_TRUE(fs::is_regular_file(work / name)) << name << " was not written";
    EXPECT_EQ(ReadFile(work / name), text) << "file " << name;
  }
  for (const std::string& name : expected.absent) {
    EXPECT_FALSE(fs::exists(fs::symlink_status(work / name))) << name << " exists";
  }
  if (expected.only) {
    ExpectOnly(expected, work.path());
  }
}

std::string TestName(const ::testing::TestParamInfo<std::string>& info) {
  std::string name = info.param;
  std::replace_if(name.begin(), name.end(), [](char c) { return !std::isalnum(static_cast<unsigned char>(c)); }, '_');
  return name;
}

INSTANTIATE_TEST_SUITE_P(E2e, Case, ::testing::ValuesIn(CaseNames(kCases)), TestName);
GTEST_ALLOW_UNINSTANTIATED_PARAMETERIZED_TEST(Case);

}  // namespace
}  // namespace tavrel::testing
