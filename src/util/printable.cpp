#include "util/printable.hpp"

#include <algorithm>
#include <array>
#include <iterator>

namespace tavrel::util {
namespace {

struct Range {
  char32_t first;
  char32_t last;  // inclusive
};

constexpr Range kPrintable[] = {
#include "util/printable_table.inc"
};

}  // namespace

bool IsPrint(char32_t rune) {
  // The first range whose end is not below the rune.
  const Range* it = std::lower_bound(std::begin(kPrintable), std::end(kPrintable), rune,
                                     [](const Range& r, char32_t c) { return r.last < c; });
  return it != std::end(kPrintable) && it->first <= rune;
}

}  // namespace tavrel::util
