#include "io/fdsink.hpp"

#include <unistd.h>

#include <cerrno>

#include "io/oserror.hpp"
#include "io/writebehind.hpp"

namespace tavrel::io {
namespace {

// Generated C is 20 to 350 times the input: write in large blocks.
constexpr std::size_t kBufferSize = util::kBlockSize;
// Written behind, each block costs the two threads a hand-over (and the
// writing one a wake-up): larger blocks, fewer of them.
constexpr std::size_t kBehindBufferSize = std::size_t{1} << 20;

}  // namespace

FdSink::FdSink(int fd, std::string name, bool owned, WriteBehind* behind)
    : fd_(fd),
      name_(std::move(name)),
      owned_(owned),
      behind_(behind),
      limit_(behind != nullptr ? kBehindBufferSize : kBufferSize) {
  buffer_.reserve(limit_);
}

FdSink::~FdSink() {
  // What was queued counts as written; only the buffer is left unwritten.
  WaitForQueued();
  if (owned_ && fd_ >= 0) {
    ::close(fd_);
  }
}

void FdSink::Write(std::string_view text) {
  if (error_ != 0) {
    return;
  }
  if (buffer_.size() + text.size() > limit_) {
    if (!buffer_.empty()) {
      Hand();
    }
    if (text.size() >= limit_) {
      // Straight through, after what was queued: no copy of a large text.
      WaitForQueued();
      WriteThrough(text);
      return;
    }
  }
  buffer_.append(text);
}

bool FdSink::Flush() {
  // The rest is written here, after every queued block: a small output
  // never needs the thread.
  WaitForQueued();
  if (error_ == 0 && !buffer_.empty()) {
    WriteThrough(buffer_);
  }
  buffer_.clear();
  return error_ == 0;
}

void FdSink::Close() {
  Flush();
  if (owned_ && fd_ >= 0) {
    // The descriptor is gone after close() even when it reports an error.
    if (::close(fd_) != 0 && error_ == 0) {
      error_ = errno;
    }
    fd_ = -1;
  }
}

std::string FdSink::ErrorText() const { return "write " + name_ + ": " + OsReason(error_); }

void FdSink::WaitForQueued() {
  if (behind_ != nullptr) {
    behind_->Drain();
  }
}

void FdSink::Hand() {
  if (behind_ != nullptr) {
    behind_->Queue(*this, buffer_, limit_);
  } else {
    WriteThrough(buffer_);
    buffer_.clear();
  }
}

void FdSink::WriteThrough(std::string_view text) {
  while (!text.empty() && error_ == 0) {
    ssize_t n = ::write(fd_, text.data(), text.size());
    if (n < 0) {
      if (errno != EINTR) {
        error_ = errno;
      }
      continue;
    }
    if (n == 0) {  // no progress and no reason: do not spin
      error_ = EIO;
      break;
    }
    text.remove_prefix(static_cast<std::size_t>(n));
  }
}

}  // namespace tavrel::io
