#pragma once
// A buffered sink over a POSIX file descriptor: standard output or an
// output file. Like every sink it never throws; the first failed write is
// remembered, later text is dropped, and the owner asks for the failure.
#include <atomic>
#include <string>
#include <string_view>

#include "util/sink.hpp"

namespace tavrel::io {

class WriteBehind;

class FdSink : public util::Sink {
 public:
  // `name` is what a write error reports: the path, or /dev/stdout.
  // An owned descriptor is closed by Close() or at destruction. With
  // `behind`, full blocks are written by its thread (see writebehind.hpp);
  // it must outlive the sink.
  FdSink(int fd, std::string name, bool owned, WriteBehind* behind = nullptr);
  ~FdSink() override;
  FdSink(const FdSink&) = delete;
  FdSink& operator=(const FdSink&) = delete;

  void Write(std::string_view text) override;
  // Writes out what is buffered; false once any write has failed.
  bool Flush() override;
  // Flushes, then closes an owned descriptor; a failed close counts as a
  // failed write. Safe to call more than once.
  void Close();

  int fd() const { return fd_; }
  // errno of the first failed write or close; 0 when all went well.
  // Written behind, a failure is known once Flush() or Close() returned.
  int error() const { return error_; }
  // "write NAME: REASON" for the first failure.
  std::string ErrorText() const;

 private:
  friend class WriteBehind;
  // Writes text now, on whichever thread calls.
  void WriteThrough(std::string_view text);
  // Writes the buffer now, or queues it to be written behind; either way
  // the buffer is empty after.
  void Hand();
  // Returns once this sink's queued blocks (every queued block) are written.
  void WaitForQueued();

  int fd_;
  std::string name_;
  bool owned_;
  WriteBehind* behind_;
  std::size_t limit_;  // the buffer's size
  std::string buffer_;
  // Set by the thread that writes, read by the owner's.
  std::atomic<int> error_ = 0;
};

}  // namespace tavrel::io
