/*
 * Runs git as a child process and turns its exit status and output into file contents or a short
 * failure text. Git does the process work for both public functions. ShowAt reports a failed run
 * of any kind as a file that did not exist, so CheckRevision has to come first to tell a bad
 * revision or a missing git apart.
 */
#include "tavrel/git_show.hpp"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <vector>

namespace tavrel::cli {
namespace {

// `status` stays -1 when git did not exit by itself, for example after a signal, so it never
// equals a real exit status.
struct Ran {
  bool started = false;
  int status = -1;
  std::string out;
};

// Runs git with `args`, standard output captured, standard error dropped
// (its fatal lines are for people; the status says enough here).
Ran Git(const std::vector<std::string>& args) {
  Ran ran;
  int pipefd[2];
  if (pipe(pipefd) != 0) return ran;
  std::vector<char*> argv;
  std::vector<std::string> all = {"git"};
  all.insert(all.end(), args.begin(), args.end());
  // The pointers are taken only once `all` is complete, because growing the vector could move the
  // strings.
  for (std::string& a : all) argv.push_back(a.data());
  argv.push_back(nullptr);
  const pid_t pid = fork();
  if (pid < 0) {
    close(pipefd[0]);
    close(pipefd[1]);
    return ran;
  }
  if (pid == 0) {
    dup2(pipefd[1], 1);
    const int devnull = open("/dev/null", O_RDWR);
    if (devnull >= 0) {
      dup2(devnull, 0);
      dup2(devnull, 2);
    }
    close(pipefd[0]);
    close(pipefd[1]);
    execvp("git", argv.data());
    // _exit leaves the parent's copied output buffers unflushed. The 127 is what the parent reads
    // as "not started".
    _exit(127);
  }
  // While the parent holds a write end open, read would never report the end of the output.
  close(pipefd[1]);
  char buffer[65536];
  for (;;) {
    // The output is drained before waitpid, since a child blocked on a full pipe would never exit.
    const ssize_t n = read(pipefd[0], buffer, sizeof buffer);
    if (n > 0) {
      ran.out.append(buffer, static_cast<std::size_t>(n));
    } else if (n == 0 || errno != EINTR) {
      break;
    }
  }
  close(pipefd[0]);
  int status = 0;
  while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
  ran.started = WIFEXITED(status) && WEXITSTATUS(status) != 127;
  ran.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return ran;
}

}  // namespace

std::variant<std::monostate, GitFailure> CheckRevision(const std::string& ref) {
  Ran inside = Git({"rev-parse", "--is-inside-work-tree"});
  if (!inside.started) return GitFailure{"git could not be run"};
  if (inside.status != 0 || inside.out != "true\n") return GitFailure{"not inside a Git work tree"};
  // The ^{commit} suffix resolves a tag to its commit and refuses the name of a file or tree
  // object.
  Ran commit = Git({"rev-parse", "--verify", "--quiet", ref + "^{commit}"});
  if (commit.status != 0) return GitFailure{"unknown revision '" + ref + "'"};
  return std::monostate{};
}

std::variant<std::string, GitFailure> ShowAt(const std::string& ref, const std::string& path) {
  std::error_code ec;
  // The leading ./ makes git resolve the path from the current directory instead of the top of the
  // work tree.
  const std::string relative =
      "./" + (path.starts_with("/") ? std::filesystem::relative(path, std::filesystem::current_path(ec), ec).string() : path);
  Ran shown = Git({"show", ref + ":" + relative});
  if (shown.status != 0) return GitFailure{path + " did not exist at " + ref};
  return std::move(shown.out);
}

}  // namespace tavrel::cli
