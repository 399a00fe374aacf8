// Whole runs of the built tool. Each directory under tests/e2e/cases is one
// case (see cases/README.md): it is copied into a fresh directory, the tool
// runs there as "tavrelgen" with the arguments of `args`, and standard
// output, standard error, the exit status and the listed files must match
// exactly.
#include <gtest/gtest.h>

#include <algorithm>

#include "support/files.hpp"
#include "support/process.hpp"

namespace tavrel::testing {
namespace {

const fs::path kCases = fs::path(TAVREL_SOURCE_DIR) / "tests" / "e2e" / "cases";

// Files of a case that describe it rather than being part of its input.
bool IsExpectation(const fs::path& name) {
  static const std::vector<std::string> names = {"args", "stdout", "stderr", "status", "files", "absent"};
  return std::find(names.begin(), names.end(), name.string()) != names.end();
}

// One entry per line; an empty line is an empty entry.
std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find('\n', start);
    if (end == std::string::npos) {
      end = text.size();
    }
    lines.push_back(text.substr(start, end - start));
    start = end + 1;
  }
  return lines;
}

std::vector<std::string> CaseNames() {
  std::vector<std::string> names;
  if (fs::is_directory(kCases)) {
    for (const fs::directory_entry& entry : fs::directory_iterator(kCases)) {
      if (entry.is_directory()) {
        names.push_back(entry.path().filename().string());
      }
    }
  }
  std::sort(names.begin(), names.end());
  return names;
}

class Case : public ::testing::TestWithParam<std::string> {};

TEST_P(Case, RunsAsExpected) {
  const fs::path source = kCases / GetParam();
  TempDir work;
  for (const fs::directory_entry& entry : fs::directory_iterator(source)) {
    if (!IsExpectation(entry.path().filename())) {
      fs::copy(entry.path(), work / entry.path().filename(), fs::copy_options::recursive);
    }
  }

  Outcome outcome = RunTool(Lines(ReadFile(source / "args")), work.path());

  EXPECT_EQ(outcome.signal, 0) << "killed by a signal";
  EXPECT_EQ(std::to_string(outcome.status) + "\n", ReadFile(source / "status")) << "exit status";
  EXPECT_EQ(outcome.out, ReadFile(source / "stdout")) << "standard output";
  std::string expectedErr = fs::exists(source / "stderr") ? ReadFile(source / "stderr") : "";
  EXPECT_EQ(outcome.err, expectedErr) << "standard error";
  if (fs::is_directory(source / "files")) {
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(source / "files")) {
      if (entry.is_regular_file()) {
        fs::path name = fs::relative(entry.path(), source / "files");
        ASSERT_TRUE(fs::is_regular_file(work / name)) << name << " was not written";
        EXPECT_EQ(ReadFile(work / name), ReadFile(entry.path())) << "file " << name;
      }
    }
  }
  if (fs::exists(source / "absent")) {
    for (const std::string& name : Lines(ReadFile(source / "absent"))) {
      EXPECT_FALSE(fs::exists(fs::symlink_status(work / name))) << name << " exists";
    }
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
