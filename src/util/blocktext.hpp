#pragma once
// Generated text built in a buffer of its own and handed to a sink in
// blocks of at least kBlockSize bytes, which the file sink writes straight
// through without copying them into its own buffer. Appending is a
// capacity check and a copy: no terminator, no allocation once the buffer
// has grown to a block and a unit, and a literal's length known when the
// code is compiled. The large generators (C header and source, Go file)
// write millions of short pieces; std::string's append costs several times
// the copy for each of them.
#include <cstddef>
#include <cstring>
#include <memory>
#include <string_view>

#include "util/sink.hpp"

namespace tavrel::util {

class BlockText {
 public:
  explicit BlockText(Sink& sink) : sink_(sink) { Grow(2 * kBlockSize); }
  BlockText(const BlockText&) = delete;
  BlockText& operator=(const BlockText&) = delete;

  // A string literal: its length without the terminator is a constant.
  template <std::size_t N>
  void Put(const char (&literal)[N]) {
    Room(N - 1);
    std::memcpy(at_, literal, N - 1);
    at_ += N - 1;
  }
  void Put(std::string_view text) {
    Room(text.size());
    Copy(at_, text.data(), text.size());
    at_ += text.size();
  }
  // The first `size` bytes of a block of `Pad`: the whole block is copied
  // (a few moves, no call), and what follows overwrites the rest.
  template <std::size_t Pad>
  void PutPadded(const char (&block)[Pad], std::size_t size) {
    Room(Pad);
    std::memcpy(at_, block, Pad);
    at_ += size;
  }
  void Put(char c) {
    Room(1);
    *at_++ = c;
  }
  // `count` blanks (gofmt's padding), mostly a few.
  void Blanks(std::size_t count) {
    static constexpr char kBlanks[32] = {' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ',
                                         ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ',
                                         ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' '};
    if (count <= sizeof kBlanks) {
      PutPadded(kBlanks, count);
      return;
    }
    Room(count);
    std::memset(at_, ' ', count);
    at_ += count;
  }
  // A number in decimal.
  void Decimal(unsigned long long value) {
    char digits[20];
    char* end = digits + sizeof digits;
    char* p = end;
    do {
      *--p = static_cast<char>('0' + value % 10);
      value /= 10;
    } while (value != 0);
    Put(std::string_view(p, static_cast<std::size_t>(end - p)));
  }
  // A number in lower-case hexadecimal, without a prefix.
  void Hex(unsigned long long value) {
    char digits[16];
    char* end = digits + sizeof digits;
    char* p = end;
    do {
      *--p = "0123456789abcdef"[value & 15];
      value >>= 4;
    } while (value != 0);
    Put(std::string_view(p, static_cast<std::size_t>(end - p)));
  }
  // A byte written since the last block was handed on, by its offset in
  // size(): the caller may change it (a capital letter).
  char& At(std::size_t offset) { return data_[offset]; }
  std::size_t size() const { return static_cast<std::size_t>(at_ - data_.get()); }

  // Between units of text (a message's lines): hands the text to the sink
  // once a block is full, so memory stays flat however large the output.
  void Pass() {
    if (size() >= kBlockSize) Hand();
  }
  // At the end: hands on what is left.
  void Finish() {
    if (size() != 0) Hand();
  }

 private:
  // Most pieces are names of a few to 30 bytes: two overlapping moves of
  // a fixed size copy them without a call.
  static void Copy(char* to, const char* from, std::size_t n) {
    if (n <= 16) {
      if (n >= 8) {
        std::memcpy(to, from, 8);
        std::memcpy(to + n - 8, from + n - 8, 8);
      } else if (n >= 4) {
        std::memcpy(to, from, 4);
        std::memcpy(to + n - 4, from + n - 4, 4);
      } else if (n > 0) {
        to[0] = from[0];
        to[n / 2] = from[n / 2];
        to[n - 1] = from[n - 1];
      }
    } else if (n <= 32) {
      std::memcpy(to, from, 16);
      std::memcpy(to + n - 16, from + n - 16, 16);
    } else if (n <= 64) {
      std::memcpy(to, from, 32);
      std::memcpy(to + n - 32, from + n - 32, 32);
    } else {
      std::memcpy(to, from, n);
    }
  }
  void Room(std::size_t n) {
    if (static_cast<std::size_t>(end_ - at_) < n) Grow(size() + n);
  }
  void Hand() {
    sink_.Write(std::string_view(data_.get(), size()));
    at_ = data_.get();
  }
  void Grow(std::size_t needed) {
    std::size_t capacity = static_cast<std::size_t>(end_ - data_.get());
    if (capacity == 0) capacity = kBlockSize;
    while (capacity < needed) capacity *= 2;
    std::unique_ptr<char[]> bigger(new char[capacity]);
    const std::size_t used = size();
    if (used != 0) std::memcpy(bigger.get(), data_.get(), used);
    data_ = std::move(bigger);
    at_ = data_.get() + used;
    end_ = data_.get() + capacity;
  }

  Sink& sink_;
  std::unique_ptr<char[]> data_;
  char* at_ = nullptr;
  char* end_ = nullptr;
};

}  // namespace tavrel::util
