#pragma once
// A stretch of the joined input text: where a token or name stands.
#include <cstdint>

namespace tavrel::util {

struct Span {
  int64_t offset = 0;  // bytes from the start of the joined input
  int64_t length = 0;  // bytes

  int64_t end() const { return offset + length; }
  bool operator==(const Span&) const = default;
};

}  // namespace tavrel::util
