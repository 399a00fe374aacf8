/*
 * Writes a temporary file beside the target, sets its mode, syncs and closes it, and only then
 * renames it over the path. The first errno of these steps is kept in err; if it is set, the
 * temporary file is removed and the failure thrown.
 */
#include "io/replace.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <vector>

#include "io/oserror.hpp"

namespace tavrel::io {
namespace {

// The mode a new file gets from open(..., 0666).
mode_t NewFileMode() {
  // The mask can only be read by setting it, so it is put back at once. A mask of 022 gives 0644.
  const mode_t mask = ::umask(0);
  ::umask(mask);
  return 0666 & ~mask;
}

bool WriteAll(int fd, std::string_view text) {
  while (!text.empty()) {
    const ssize_t n = ::write(fd, text.data(), text.size());
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    // write may take only part of the text; the loop goes on with the rest.
    text.remove_prefix(static_cast<std::size_t>(n));
  }
  return true;
}

}  // namespace

void ReplaceFile(const std::string& path, std::string_view text) {
  struct stat old {};
  const bool exists = ::stat(path.c_str(), &old) == 0;
  // rename() would say "device or resource busy" for "." and the like.
  if (exists && S_ISDIR(old.st_mode)) {
    throw util::Failure("open " + path + ": is a directory; -o names the file to write");
  }
  const std::size_t slash = path.rfind('/');
  // rename works only within one file system, so the temporary file shares the target's directory:
  // out/a.c gives out/.a.c.tmp-XXXXXX.
  const std::string dir = slash == std::string::npos ? "" : path.substr(0, slash + 1);
  const std::string base = slash == std::string::npos ? path : path.substr(slash + 1);
  std::string temp = dir + "." + base + ".tmp-XXXXXX";
  std::vector<char> name(temp.begin(), temp.end());
  // mkstemp writes the chosen name over the X's, so it needs a writable, terminated buffer.
  name.push_back('\0');
  const int fd = ::mkstemp(name.data());
  if (fd < 0 && errno == ENOENT && !dir.empty()) {
    throw util::Failure("open " + path + ": the directory " + path.substr(0, slash) + " does not exist");
  }
  if (fd < 0) throw PathError("open", path, errno);
  temp = name.data();

  const mode_t mode = exists && S_ISREG(old.st_mode) ? (old.st_mode & 07777) : NewFileMode();
  int err = 0;
  // The chain stops at the first failing step, so errno is still that step's.
  if (::fchmod(fd, mode) != 0 || !WriteAll(fd, text) || ::fsync(fd) != 0) err = errno;
  if (::close(fd) != 0 && err == 0) err = errno;
  if (err == 0 && ::rename(temp.c_str(), path.c_str()) != 0) err = errno;
  if (err != 0) {
    ::unlink(temp.c_str());
    throw PathError("write", path, err);
  }
}

}  // namespace tavrel::io
