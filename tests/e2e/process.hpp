#pragma once
// Helpers for tests that run programs: a temporary directory, whole-file
// reads and writes, and fork/exec with captured output.
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace tavrel::testing {

namespace fs = std::filesystem;

class TempDir {
 public:
  TempDir() {
    std::string pattern = (fs::temp_directory_path() / "tavrel-test-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) {
      throw std::runtime_error("mkdtemp failed");
    }
    path_ = pattern;
  }
  ~TempDir() {
    std::error_code ignored;
    fs::remove_all(path_, ignored);
  }
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  const fs::path& path() const { return path_; }
  fs::path operator/(const fs::path& name) const { return path_ / name; }

 private:
  fs::path path_;
};

inline std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    throw std::runtime_error("cannot read " + path.string());
  }
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

inline void WriteFile(const fs::path& path, const std::string& text) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << text;
  if (!out.flush()) {
    throw std::runtime_error("cannot write " + path.string());
  }
}

struct Launch {
  std::string program;            // path of the executable
  std::vector<std::string> argv;  // argv[0] included
  fs::path cwd;                   // empty: the test's own
  std::vector<std::string> env;   // NAME=VALUE set in addition
  fs::path stdoutPath;            // empty: captured; else opened for writing
  bool stdoutReaderGone = false;  // stdout is a pipe nobody reads
  bool stdoutClosed = false;      // the program starts without descriptor 1
};

struct Outcome {
  int status = -1;  // exit status, or -1 when killed
  int signal = 0;   // the killing signal
  std::string out;  // captured standard output
  std::string err;  // captured standard error
};

// Runs to completion with standard input from /dev/null.
inline Outcome Run(const Launch& launch) {
  TempDir capture;
  fs::path outPath = capture / "stdout";
  fs::path errPath = capture / "stderr";
  int pipeFds[2] = {-1, -1};
  if (launch.stdoutReaderGone) {
    if (::pipe(pipeFds) != 0) {
      throw std::runtime_error("pipe failed");
    }
    ::close(pipeFds[0]);
  }
  pid_t pid = ::fork();
  if (pid < 0) {
    throw std::runtime_error("fork failed");
  }
  if (pid == 0) {
    int in = ::open("/dev/null", O_RDONLY);
    int out = launch.stdoutReaderGone ? pipeFds[1]
              : launch.stdoutPath.empty()
                  ? ::open(outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644)
                  : ::open(launch.stdoutPath.c_str(), O_WRONLY);
    int err = ::open(errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (in < 0 || out < 0 || err < 0 || ::dup2(in, 0) < 0 || ::dup2(out, 1) < 0 || ::dup2(err, 2) < 0) {
      ::_exit(126);
    }
    if (!launch.cwd.empty() && ::chdir(launch.cwd.c_str()) != 0) {
      ::_exit(126);
    }
    if (launch.stdoutClosed) {
      ::close(1);
    }
    ::signal(SIGPIPE, SIG_DFL);
    for (const std::string& assignment : launch.env) {
      ::putenv(const_cast<char*>(assignment.c_str()));
    }
    std::vector<char*> argv;
    for (const std::string& arg : launch.argv) {
      argv.push_back(const_cast<char*>(arg.c_str()));
    }
    argv.push_back(nullptr);
    ::execv(launch.program.c_str(), argv.data());
    ::_exit(127);
  }
  if (pipeFds[1] >= 0) {
    ::close(pipeFds[1]);
  }
  int wstatus = 0;
  while (::waitpid(pid, &wstatus, 0) < 0 && errno == EINTR) {
  }
  Outcome outcome;
  if (WIFEXITED(wstatus)) {
    outcome.status = WEXITSTATUS(wstatus);
  } else if (WIFSIGNALED(wstatus)) {
    outcome.signal = WTERMSIG(wstatus);
  }
  if (fs::exists(outPath)) {
    outcome.out = ReadFile(outPath);
  }
  outcome.err = ReadFile(errPath);
  return outcome;
}

// Runs the built tool as "tavrelgen" in `cwd`.
inline Outcome RunTool(const std::vector<std::string>& args, const fs::path& cwd) {
  Launch launch;
  launch.program = TAVREL_BINARY;
  launch.argv = {"tavrelgen"};
  launch.argv.insert(launch.argv.end(), args.begin(), args.end());
  launch.cwd = cwd;
  return Run(launch);
}

}  // namespace tavrel::testing
