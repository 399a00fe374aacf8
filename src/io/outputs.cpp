/*
 * Tells whether two paths name one file by comparing device and inode, first to reject an output
 * that is also an input, then to let repeated opens share one sink. RefuseInputsAsOutputs has to
 * run before Open, whose O_TRUNC would already have emptied the input. Close ends the files Open
 * created, but not the standard output sink, which is only borrowed.
 */
#include "io/outputs.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "io/oserror.hpp"
#include "util/failure.hpp"

namespace tavrel::io {
namespace {

std::optional<FileId> IdOfFd(int fd) {
  struct stat st {};
  if (::fstat(fd, &st) != 0) {
    return std::nullopt;
  }
  return FileId{st.st_dev, st.st_ino};
}

std::optional<FileId> IdOfPath(const std::string& path) {
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0) {
    return std::nullopt;
  }
  return FileId{st.st_dev, st.st_ino};
}

}  // namespace

void RefuseInputsAsOutputs(const std::vector<std::string>& outputs, const std::vector<std::string>& inputs) {
  std::vector<FileId> inputIds;
  for (const std::string& input : inputs) {
    if (auto id = IdOfPath(input)) {
      inputIds.push_back(*id);
    }
  }
  for (const std::string& output : outputs) {
    auto id = IdOfPath(output);
    if (!id) {
      continue;
    }
    for (const FileId& inputId : inputIds) {
      if (*id == inputId) {
        throw util::Failure("output file " + output + " is also an input file");
      }
    }
  }
}

Outputs::Outputs(FdSink& out) { known_.push_back({IdOfFd(out.fd()), &out}); }

util::Sink& Outputs::Open(const std::string& path) {
  int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
  if (fd < 0) {
    throw PathError("open", path, errno);
  }
  std::optional<FileId> id = IdOfFd(fd);
  // Two empty optionals compare equal, so without this test files whose fstat failed would be
  // taken for one another.
  if (id) {
    for (const Entry& entry : known_) {
      if (entry.id == id) {
        ::close(fd);
        return *entry.sink;
      }
    }
  }
  files_.push_back(std::make_unique<FdSink>(fd, path, true, &behind_));
  known_.push_back({id, files_.back().get()});
  return *files_.back();
}

void Outputs::Close() {
  // Report the failure of the earliest opened file, as the options are
  // listed.
  const FdSink* failed = nullptr;
  // Each file is closed before anything is thrown. Going backwards, the last assignment wins: if
  // the first and third of three files fail, `failed` ends as the first.
  for (auto it = files_.rbegin(); it != files_.rend(); ++it) {
    (*it)->Close();
    if ((*it)->error() != 0) {
      failed = it->get();
    }
  }
  if (failed != nullptr) {
    throw util::Failure(failed->ErrorText());
  }
}

}  // namespace tavrel::io
