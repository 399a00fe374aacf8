#pragma once
// Running the real Go toolchain (go, gofmt) from tests, one way for all:
// finding it (skipping loudly when it is missing), an offline environment
// whose caches live in the build tree, a work directory per test, and a
// runner (support/process.hpp) that captures what the command prints.
//
// Tests get TAVREL_GO_CACHE (one directory for the whole build, so that
// the standard library is compiled once) and TAVREL_TEST_WORK_DIR (one per
// test program) from the tavrel_test CMake function.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "support/files.hpp"
#include "support/process.hpp"

namespace gotool {

namespace fs = std::filesystem;

// The tool's path on PATH, or nothing.
inline std::optional<std::string> Find(const std::string& tool) {
  const char* path = std::getenv("PATH");
  std::stringstream dirs(path ? path : "");
  for (std::string dir; std::getline(dirs, dir, ':');) {
    fs::path candidate = fs::absolute(fs::path(dir.empty() ? "." : dir) / tool);
    if (::access(candidate.c_str(), X_OK) == 0) {
      return candidate.string();
    }
  }
  return std::nullopt;
}

// Why a test cannot run without the tool; also printed as a banner on
// standard error so that a skip is seen in a plain ctest log.
inline std::string Missing(const std::string& tool) {
  std::string why = "'" + tool + "' not found on PATH; install golang-go (make deps)";
  std::fprintf(stderr, "*** SKIPPED: %s ***\n", why.c_str());
  return why;
}

// Declares `var` as the tool's path, or skips the calling test.
#define GOTOOL_REQUIRE(var, tool)           \
  std::string var;                          \
  if (auto found_ = gotool::Find(tool)) {   \
    var = *found_;                          \
  } else {                                  \
    GTEST_SKIP() << gotool::Missing(tool);  \
  }

// NAME=VALUE settings under which a go command neither reaches the network
// nor reads the user's configuration or caches.
inline std::vector<std::string> OfflineEnv() {
  const std::string root = TAVREL_GO_CACHE;
  return {"GOCACHE=" + root + "/build",
          "GOPATH=" + root + "/path",
          "GOPROXY=off",
          "GOFLAGS=-mod=mod",
          "GOENV=off",
          "GO111MODULE=on",
          "GOWORK=off",
          // One setting everywhere keeps the shared cache's entries usable by
          // every test, and needs no C compiler.
          "CGO_ENABLED=0"};
}

// An empty directory for the running test, under the build tree; it is
// left behind for inspection.
inline fs::path WorkDir() {
  const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
  fs::path dir = fs::path(TAVREL_TEST_WORK_DIR) / (std::string(info->test_suite_name()) + "." + info->name());
  fs::remove_all(dir);
  fs::create_directories(dir);
  return dir;
}

// A go.mod that makes `dir` the root of a module without dependencies.
inline void WriteModule(const fs::path& dir, const std::string& name = "tavreltest") {
  tavrel::testing::WriteFile(dir / "go.mod", "module " + name + "\n\ngo 1.19\n");
}

// Runs `argv` (argv[0] a path) in `dir` with the offline environment and
// standard input from /dev/null.
inline tavrel::testing::Outcome Run(const std::vector<std::string>& argv, const fs::path& dir) {
  return tavrel::testing::Run(argv, dir, OfflineEnv());
}

}  // namespace gotool
