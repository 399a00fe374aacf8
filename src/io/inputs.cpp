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
  // Read straight into the text, in room for the whole file and one byte
  // more when its size is known (so that the read which finds the end
  // needs no more room, which would copy the whole text), else (a pipe, a
  // file that grew) in blocks of room added.
  constexpr std::size_t kBlock = 1 << 16;
  std::size_t at = text.size();
  struct stat st {};
  const bool sized = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_size > 0;
  text.resize(at + (sized ? static_cast<std::size_t>(st.st_size) + 1 : kBlock));
  for (;;) {
    if (at == text.size()) text.resize(at + kBlock);
    ssize_t n = ::read(fd, text.data() + at, text.size() - at);
    if (n < 0) {
      if (errno == EINTR) {
        continue;
      }
      int err = errno;
      ::close(fd);
      text.resize(at);
      throw PathError("read", path, err);
    }
    if (n == 0) {
      break;
    }
    at += static_cast<std::size_t>(n);
  }
  text.resize(at);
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
