#include "codegen/c/dlc.hpp"

#include <algorithm>
#include <array>

#include "util/panic.hpp"

namespace tavrel::codegen::c {

namespace {

// The payload lengths CAN FD has: every size up to 8, then a few steps.
constexpr std::array<int64_t, 16> kLengths{0, 1, 2, 3, 4, 5, 6, 7, 8, 12, 16, 20, 24, 32, 48, 64};

}  // namespace

std::string CanDLC(int64_t size) {
  if (size < 0 || size > kLengths.back()) {
    util::Panic("Unsupported can message length");
  }
  return "FDCAN_DLC_BYTES_" + std::to_string(*std::lower_bound(kLengths.begin(), kLengths.end(), size));
}

}  // namespace tavrel::codegen::c
