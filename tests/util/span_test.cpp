#include "util/span.hpp"

#include <gtest/gtest.h>

#include <cstdint>

namespace tavrel::util {
namespace {

constexpr int64_t k4G = int64_t{1} << 32;

// A place past 4 GiB never wraps round to a small offset: it stops at the
// largest one, and never ends beyond it.
TEST(Span32, KeepsWhatFitsAndSaturatesTheRest) {
  struct Case {
    Span in, out;
  } cases[] = {
      {{0, 0}, {0, 0}},
      {{114, 3}, {114, 3}},
      {{k4G - 10, 9}, {k4G - 10, 9}},
      {{k4G - 10, 20}, {k4G - 10, 9}},
      {{k4G, 5}, {k4G - 1, 0}},
      {{k4G + 114, 3}, {k4G - 1, 0}},
      {{3, k4G + 7}, {3, k4G - 4}},
  };
  for (const Case& c : cases) {
    const Span back = Span32(c.in);
    EXPECT_EQ(back, c.out) << c.in.offset << "+" << c.in.length << " -> " << back.offset << "+" << back.length;
  }
  static_assert(sizeof(Span32) == 8);
}

}  // namespace
}  // namespace tavrel::util
