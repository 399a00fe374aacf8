/*
 * Passes filled strings from Queue to one writer thread and recycles them through spare_ once
 * written. The mutex guards the queue, the spares and the flags, and a single condition variable
 * signals every change to them. Drain and the destructor both wait for the queue to empty, but
 * only the destructor ends the thread.
 */
#include "io/writebehind.hpp"

#include <system_error>
#include <utility>

#include "io/fdsink.hpp"

namespace tavrel::io {

WriteBehind::~WriteBehind() {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    stop_ = true;
  }
  changed_.notify_all();
  if (thread_.joinable()) thread_.join();
}

void WriteBehind::Queue(FdSink& sink, std::string& block, std::size_t room) {
  std::string fresh;
  {
    std::unique_lock<std::mutex> lock(mutex_);
    if (!thread_.joinable() && !Start()) {
      // No thread to be had (a limit on processes): written in place.
      lock.unlock();
      sink.WriteThrough(block);
      block.clear();
      return;
    }
    // With kBlocks at 4, a fifth block waits here until one of the first four is written and its
    // string returned.
    changed_.wait(lock, [this] { return !spare_.empty() || made_ < kBlocks; });
    if (!spare_.empty()) {
      fresh = std::move(spare_.back());
      spare_.pop_back();
    } else {
      ++made_;
    }
    queue_.push_back({&sink, std::move(block)});
  }
  changed_.notify_all();
  fresh.clear();
  fresh.reserve(room);
  block = std::move(fresh);
}

bool WriteBehind::Start() {
  if (failedToStart_) return false;
  try {
    thread_ = std::thread([this] { Run(); });
  } catch (const std::system_error&) {
    failedToStart_ = true;
  }
  return !failedToStart_;
}

void WriteBehind::Drain() {
  std::unique_lock<std::mutex> lock(mutex_);
  changed_.wait(lock, [this] { return queue_.empty() && !busy_; });
}

void WriteBehind::Run() {
  std::unique_lock<std::mutex> lock(mutex_);
  for (;;) {
    changed_.wait(lock, [this] { return !queue_.empty() || stop_; });
    if (queue_.empty()) return;  // stopped, and everything written
    Job job = std::move(queue_.front());
    queue_.pop_front();
    // Set under the same lock as the pop; otherwise Drain could see an empty queue while this job
    // is still being written.
    busy_ = true;
    lock.unlock();
    job.sink->WriteThrough(job.text);
    job.text.clear();
    lock.lock();
    busy_ = false;
    spare_.push_back(std::move(job.text));
    changed_.notify_all();
  }
}

}  // namespace tavrel::io
