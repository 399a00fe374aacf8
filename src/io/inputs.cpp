/*
 * Reads whole files through POSIX calls and joins them into one string. ReadJoinedInputs also
 * records how many bytes each file added, and ReadInputs keeps just the text. InputBytes adds up
 * sizes without opening anything and passes over what it cannot stat, leaving such errors to the
 * reading functions, which throw.
 */
#include "io/inputs.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "io/oserror.hpp"

namespace tavrel::io {
namespace {

void AppendFile(const std::string& path, std::string& text) {
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    throw PathError("open", path, errno);
  }
  struct stat st {};
  // The size only serves to reserve memory; the loop below reads until end of file, so pipes and
  // growing files work too.
  if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_size > 0) {
    text.reserve(text.size() + static_cast<std::size_t>(st.st_size));
  }
  char block[1 << 16];
  for (;;) {
    ssize_t n = ::read(fd, block, sizeof block);
    if (n < 0) {
      if (errno == EINTR) {
        continue;
      }
      // Saved first because close() may overwrite errno.
      int err = errno;
      ::close(fd);
      throw PathError("read", path, err);
    }
    if (n == 0) {
      break;
    }
    text.append(block, static_cast<std::size_t>(n));
  }
  ::close(fd);
}

}  // namespace

std::string ReadInputs(const std::vector<std::string>& paths) { return ReadJoinedInputs(paths).text; }

JoinedInputs ReadJoinedInputs(const std::vector<std::string>& paths) {
  JoinedInputs joined;
  joined.text.reserve(2000);
  for (const std::string& path : paths) {
    const std::size_t before = joined.text.size();
    AppendFile(path, joined.text);
    // Measured by growth, so the sizes add up to the text's length whatever fstat reported.
    joined.sizes.push_back(joined.text.size() - before);
  }
  return joined;
}

std::size_t InputBytes(const std::vector<std::string>& paths) {
  std::size_t total = 0;
  for (const std::string& path : paths) {
    struct stat st {};
    if (::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) && st.st_size > 0) {
      total += static_cast<std::size_t>(st.st_size);
    }
  }
  return total;
}

}  // namespace tavrel::io
