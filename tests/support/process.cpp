/*
 * Runs a program as a child process and collects its exit status or killing signal along with its
 * output. The child writes to files in a temporary directory, not to pipes, so large output cannot
 * block it while the parent waits. The other functions fill in a Launch and end in the same Run,
 * or hand the Launch back to be adjusted first.
 */
#include "support/process.hpp"

#include <fcntl.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <stdexcept>

#include "support/files.hpp"

namespace tavrel::testing {

Outcome Run(const Launch& launch) {
  // Removed on return, so the captured files are read into the outcome before that.
  TempDir capture;
  const fs::path inPath = launch.input.empty() ? fs::path("/dev/null") : capture / "stdin";
  const fs::path outPath = capture / "stdout";
  const fs::path errPath = capture / "stderr";
  if (!launch.input.empty()) {
    WriteFile(inPath, launch.input);
  }
  int pipeFds[2] = {-1, -1};
  // Closing the read end before the fork leaves the pipe without a reader, so the child's first
  // write to it raises SIGPIPE.
  if (launch.stdoutReaderGone) {
    if (::pipe(pipeFds) != 0) {
      throw std::runtime_error("pipe failed");
    }
    ::close(pipeFds[0]);
  }
  // Everything the child needs is built before the fork.
  std::vector<char*> argv;
  for (const std::string& arg : launch.argv) {
    argv.push_back(const_cast<char*>(arg.c_str()));
  }
  // execv finds the end of the arguments by this null pointer.
  argv.push_back(nullptr);
  pid_t pid = ::fork();
  if (pid < 0) {
    throw std::runtime_error("fork failed");
  }
  if (pid == 0) {
    int in = ::open(inPath.c_str(), O_RDONLY);
    // A pipe without a reader wins over stdoutPath, and capturing is the default.
    int out = launch.stdoutReaderGone ? pipeFds[1]
              : launch.stdoutPath.empty()
                  ? ::open(outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644)
                  : ::open(launch.stdoutPath.c_str(), O_WRONLY);
    int err = ::open(errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    // Status 126 means the setup failed, 127 that execv did. _exit skips the exit handlers and
    // stdio buffers copied from the test program.
    if (in < 0 || out < 0 || err < 0 || ::dup2(in, 0) < 0 || ::dup2(out, 1) < 0 || ::dup2(err, 2) < 0) {
      ::_exit(126);
    }
    // Done after the files are opened, so a relative stdoutPath counts from the test's directory,
    // while a relative program path counts from cwd.
    if (!launch.cwd.empty() && ::chdir(launch.cwd.c_str()) != 0) {
      ::_exit(126);
    }
    if (launch.stdoutClosed) {
      ::close(1);
    }
    ::signal(SIGPIPE, SIG_DFL);
    // putenv keeps the pointer it is given; the strings in launch stay alive until execv.
    for (const std::string& assignment : launch.env) {
      ::putenv(const_cast<char*>(assignment.c_str()));
    }
    ::execv(launch.program.c_str(), argv.data());
    ::_exit(127);
  }
  if (pipeFds[1] >= 0) {
    ::close(pipeFds[1]);
  }
  int wstatus = 0;
  // A signal caught by the test may interrupt the wait, which is then simply repeated.
  while (::waitpid(pid, &wstatus, 0) < 0 && errno == EINTR) {
  }
  Outcome outcome;
  // An exit with 3 gives status 3 and signal 0; death by signal 13 gives signal 13 and leaves
  // status at -1.
  if (WIFEXITED(wstatus)) {
    outcome.status = WEXITSTATUS(wstatus);
  } else if (WIFSIGNALED(wstatus)) {
    outcome.signal = WTERMSIG(wstatus);
  }
  // The file is missing when standard output went to a pipe or to stdoutPath; out then stays
  // empty.
  if (fs::exists(outPath)) {
    outcome.out = ReadFile(outPath);
  }
  outcome.err = ReadFile(errPath);
  return outcome;
}

Outcome Run(const std::vector<std::string>& argv, const fs::path& cwd, const std::vector<std::string>& env) {
  Launch launch;
  // at throws for an empty argv, before anything is started.
  launch.program = argv.at(0);
  launch.argv = argv;
  launch.cwd = cwd;
  launch.env = env;
  return Run(launch);
}

Outcome RunAs(const std::string& program, std::vector<std::string> argv, const fs::path& cwd) {
  Launch launch;
  launch.program = program;
  launch.argv = std::move(argv);
  launch.cwd = cwd;
  return Run(launch);
}

Launch Tool(const std::vector<std::string>& args, const fs::path& cwd) {
  Launch launch;
  launch.program = TAVREL_BINARY;
  launch.argv = {"tavrelgen"};
  launch.argv.insert(launch.argv.end(), args.begin(), args.end());
  launch.cwd = cwd;
  return launch;
}

Outcome RunTool(const std::vector<std::string>& args, const fs::path& cwd) { return Run(Tool(args, cwd)); }

}  // namespace tavrel::testing
