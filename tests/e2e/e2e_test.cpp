// Whole runs of the built tool. Each case under tests/e2e/cases (see
// cases/README.md), a transcript NAME.txt or a directory NAME/, is one run:
// its input files are written to a fresh directory, the tool runs there as
// "tavrelgen" with the case's arguments, and standard output, standard
// error, the exit status and the named files must match exactly.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <stdexcept>

#include "e2e/run_case.hpp"
#include "support/files.hpp"
#include "support/process.hpp"

namespace tavrel::testing {
namespace {

const fs::path kCases = fs::path(TAVREL_SOURCE_DIR) / "tests" / "e2e" / "cases";

// The names of the cases. A name both as a transcript and as a directory
// stops the run, as test names are unique.
std::vector<std::string> CaseNames() {
  std::vector<std::string> names;
  if (fs::is_directory(kCases)) {
    for (const fs::directory_entry& entry : fs::directory_iterator(kCases)) {
      if (entry.is_directory()) {
        names.push_back(entry.path().filename().string());
      } else if (entry.path().extension() == ".txt") {
        names.push_back(entry.path().stem().string());
      }
    }
  }
  std::sort(names.begin(), names.end());
  return names;
}

RunCase Read(const std::string& name) {
  const fs::path transcript = kCases / (name + ".txt");
  try {
    return fs::exists(transcript) ? ReadTranscript(ReadFile(transcript)) : ReadCaseDirectory(kCases / name);
  } catch (const std::invalid_argument& fault) {
    throw std::invalid_argument("case " + name + ": " + fault.what());
  }
}

class Case : public ::testing::TestWithParam<std::string> {};

TEST_P(Case, RunsAsExpected) {
  const RunCase expected = Read(GetParam());
  TempDir work;
  for (const auto& [name, text] : expected.inputs) {
    WriteFile(work / name, text);
  }

  Outcome outcome = RunTool(expected.args, work.path());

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
}

std::string TestName(const ::testing::TestParamInfo<std::string>& info) {
  std::string name = info.param;
  std::replace_if(name.begin(), name.end(), [](char c) { return !std::isalnum(static_cast<unsigned char>(c)); }, '_');
  return name;
}

INSTANTIATE_TEST_SUITE_P(E2e, Case, ::testing::ValuesIn(CaseNames()), TestName);
GTEST_ALLOW_UNINSTANTIATED_PARAMETERIZED_TEST(Case);

}  // namespace
}  // namespace tavrel::testing
