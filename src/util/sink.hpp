#pragma once
// A sink accepts appended text. The driver owns the sinks (standard output or
// a file it opened); generators only append to them. A sink never throws:
// the first failed write is remembered and reported by its owner.
#include <cstddef>
#include <string>
#include <string_view>

namespace tavrel::util {

// Generators gather their text into blocks of about this size before they
// write it; the file sink's buffer has this size, and it writes a block
// that does not fit beside what it holds straight through, without a copy.
inline constexpr std::size_t kBlockSize = 1 << 16;

class Sink {
 public:
  virtual ~Sink() = default;
  virtual void Write(std::string_view text) = 0;
  // Hands what is buffered on (a live stream's reader sees it now); false
  // once any write has failed. A sink without a buffer has nothing to do.
  virtual bool Flush() { return true; }
};

// Collects everything in memory.
class StringSink : public Sink {
 public:
  void Write(std::string_view text) override { text_.append(text); }
  const std::string& str() const { return text_; }

 private:
  std::string text_;
};

}  // namespace tavrel::util
