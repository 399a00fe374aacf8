#pragma once
// A stretch of the joined input text: where a token or name stands.
#include <cstdint>
#include <limits>

namespace tavrel::util {

struct Span {
  int64_t offset = 0;  // bytes from the start of the joined input
  int64_t length = 0;  // bytes

  int64_t end() const { return offset + length; }
  bool operator==(const Span&) const = default;
};

// A Span kept in two 32-bit numbers, for the schema records that hold
// several each, by the hundred thousand. An input beyond 4 GiB cannot wrap
// into a wrong place: the offset saturates at the largest 32-bit number and
// the length is cut to end there, so a diagnostic past that point names
// the last place this can hold. It reads back as a Span.
class Span32 {
 public:
  static constexpr int64_t kMax = std::numeric_limits<uint32_t>::max();

  constexpr Span32() = default;
  constexpr explicit Span32(Span s)
      : offset(static_cast<uint32_t>(Clamp(s.offset, kMax))),
        length(static_cast<uint32_t>(Clamp(s.length, kMax - offset))) {}

  constexpr operator Span() const { return {offset, length}; }
  bool operator==(const Span32&) const = default;

  uint32_t offset = 0;
  uint32_t length = 0;

 private:
  static constexpr int64_t Clamp(int64_t v, int64_t hi) { return v < 0 ? 0 : v > hi ? hi : v; }
};

}  // namespace tavrel::util
