#pragma once
// Writing behind the generators: a thread of its own hands full blocks of
// output to the kernel while the generators build the next ones. Copying
// hundreds of megabytes into the page cache takes about as long as
// generating them, and with one thread the two took turns.
//
// Blocks are written in the order they were queued, every block of a
// sink through that sink's descriptor, so each file receives exactly the
// bytes, in exactly the order, that writing in place would have given it;
// a sink's first failed write is remembered by the sink, and its later
// blocks are dropped, as in place. A sink's owner waits (Drain) before it
// reads the sink's failure, writes the rest or closes the descriptor.
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace tavrel::io {

class FdSink;

class WriteBehind {
 public:
  WriteBehind() = default;
  // Writes what is queued, then ends the thread.
  ~WriteBehind();
  WriteBehind(const WriteBehind&) = delete;
  WriteBehind& operator=(const WriteBehind&) = delete;

  // Queues block for sink and hands back an empty one in its place, with
  // room for `room` bytes; the thread starts with the first block (where
  // none can be started, the block is written in place). Waits
  // while every block is in the queue, so that a generator faster than the
  // kernel holds a few blocks at most.
  void Queue(FdSink& sink, std::string& block, std::size_t room);
  // Returns once every queued block has been written (or dropped).
  void Drain();

 private:
  struct Job {
    FdSink* sink;
    std::string text;
  };
  // Starts the thread; false when the system has none to give.
  bool Start();
  void Run();

  // Blocks in play besides the one each sink fills.
  static constexpr std::size_t kBlocks = 4;

  std::mutex mutex_;
  std::condition_variable changed_;
  std::deque<Job> queue_;
  std::vector<std::string> spare_;  // emptied blocks, their room kept
  std::size_t made_ = 0;           // blocks allocated so far
  bool busy_ = false;              // the thread holds a job
  bool stop_ = false;
  bool failedToStart_ = false;  // then every block is written in place
  std::thread thread_;
};

}  // namespace tavrel::io
