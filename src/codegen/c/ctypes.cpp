#include "codegen/c/ctypes.hpp"

#include <array>
#include <utility>

#include "util/panic.hpp"

namespace tavrel::codegen::c {

namespace {

constexpr std::array<std::pair<std::string_view, std::string_view>, 7> kCTypes{{
    {"int8", "int8_t"},
    {"uint8", "uint8_t"},
    {"int16", "int16_t"},
    {"uint16", "uint16_t"},
    {"int32", "int32_t"},
    {"uint32", "uint32_t"},
    {"bool", "bool"},
}};

// Above 8 bytes CAN FD only has these payload lengths; each row is the
// largest size its constant holds.
constexpr std::array<int64_t, 7> kLongLengths{12, 16, 20, 24, 32, 48, 64};

}  // namespace

std::string_view CType(std::string_view word) {
  for (const auto& [w, type] : kCTypes) {
    if (w == word) {
      return type;
    }
  }
  return {};
}

std::string CanDLC(int64_t size) {
  if (size < 0 || size > 64) {
    util::Panic("Unsupported can message length");
  }
  if (size <= 8) {
    return "FDCAN_DLC_BYTES_" + std::to_string(size);
  }
  for (int64_t length : kLongLengths) {
    if (size <= length) {
      return "FDCAN_DLC_BYTES_" + std::to_string(length);
    }
  }
  util::Panic("Unsupported can message length");  // unreachable: 64 is the last row
}

std::string HexId(uint32_t value) {
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string digits;
  do {
    digits.insert(digits.begin(), kDigits[value & 0xF]);
    value >>= 4;
  } while (value != 0);
  return "0x" + digits;
}

}  // namespace tavrel::codegen::c
