#pragma once
// Running the real Go toolchain (gofmt, go) from tests: finding it, a work
// directory under the build tree, and gofmt over many files in one run.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace gotool {

namespace fs = std::filesystem;

// The tool's path on PATH, or nothing.
inline std::optional<std::string> Find(const std::string& tool) {
  const char* path = std::getenv("PATH");
  std::stringstream dirs(path ? path : "/usr/bin:/bin");
  for (std::string dir; std::getline(dirs, dir, ':');) {
    std::string candidate = (dir.empty() ? "." : dir) + "/" + tool;
    if (::access(candidate.c_str(), X_OK) == 0) {
      return candidate;
    }
  }
  return std::nullopt;
}

// Skips the calling test, loudly, when the tool is missing.
#define GOTOOL_REQUIRE(var, tool)                                                                          \
  std::string var;                                                                                         \
  if (auto found_ = gotool::Find(tool)) {                                                                  \
    var = *found_;                                                                                         \
  } else {                                                                                                 \
    std::fprintf(stderr, "*** SKIPPED: '%s' not found on PATH; install golang-go (make deps) ***\n", tool); \
    GTEST_SKIP() << tool << " not found on PATH; install golang-go";                                       \
  }

// An empty directory for the running test, under the build tree.
inline fs::path WorkDir() {
  const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
  fs::path dir = fs::path(GOGEN_WORK_DIR) / (std::string(info->test_suite_name()) + "." + info->name());
  fs::remove_all(dir);
  fs::create_directories(dir);
  return dir;
}

inline void WriteFile(const fs::path& path, const std::string& text) {
  fs::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary) << text;
}

inline std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

inline std::string Quote(const std::string& s) {
  std::string out = "'";
  for (char c : s) {
    out += c == '\'' ? std::string("'\\''") : std::string(1, c);
  }
  return out + "'";
}

// Runs a shell command; returns its exit status and sets `output` to what
// it printed on standard output and standard error.
inline int Run(const std::string& command, std::string& output) {
  output.clear();
  FILE* pipe = ::popen((command + " 2>&1").c_str(), "r");
  if (!pipe) {
    return -1;
  }
  char buf[4096];
  for (std::size_t n; (n = std::fread(buf, 1, sizeof buf, pipe)) > 0;) {
    output.append(buf, n);
  }
  int status = ::pclose(pipe);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// What gofmt made of one text: the formatted text, or its first error
// without the file name ("5:6: expected ...").
struct Gofmt {
  std::optional<std::string> formatted;
  std::string firstError;
};

// One gofmt run over all texts (as files rewritten in place).
inline std::vector<Gofmt> GofmtAll(const std::string& gofmt, const fs::path& dir,
                                   const std::vector<std::string>& texts) {
  std::string names;
  for (std::size_t i = 0; i < texts.size(); ++i) {
    std::string name = "c" + std::to_string(i) + ".go";
    WriteFile(dir / name, texts[i]);
    names += " " + name;
  }
  std::string errors;
  Run("cd " + Quote(dir.string()) + " && " + Quote(gofmt) + " -w" + names, errors);
  std::map<std::size_t, std::string> first;
  std::stringstream lines(errors);
  for (std::string line; std::getline(lines, line);) {
    std::size_t colon = line.find(".go:");
    if (line.size() > 1 && line[0] == 'c' && colon != std::string::npos) {
      first.try_emplace(std::stoul(line.substr(1, colon - 1)), line.substr(colon + 4));
    } else {
      ADD_FAILURE() << "unexpected gofmt output: " << line;
    }
  }
  std::vector<Gofmt> results(texts.size());
  for (std::size_t i = 0; i < texts.size(); ++i) {
    if (auto it = first.find(i); it != first.end()) {
      results[i].firstError = it->second;
    } else {
      results[i].formatted = ReadFile(dir / ("c" + std::to_string(i) + ".go"));
    }
  }
  return results;
}

// Environment for an offline go command whose caches live in `dir`.
inline std::string GoEnv(const fs::path& dir) {
  std::string d = Quote(dir.string());
  return "cd " + Quote((dir / "mod").string()) + " && env GOCACHE=" + d + "/cache GOPATH=" + d +
         "/gopath GOFLAGS=-mod=mod GOPROXY=off GO111MODULE=on GOENV=off ";
}

inline void WriteModule(const fs::path& dir) { WriteFile(dir / "mod" / "go.mod", "module tavreltest\n\ngo 1.19\n"); }

}  // namespace gotool
