#pragma once
// FD-CAN data length codes.
#include <cstdint>
#include <string_view>

namespace tavrel::codegen::c {

// The name of the driver constant for the smallest CAN FD data length that
// holds `size` bytes. A size outside 0..64 is an internal fault
// ("Unsupported can message length").
std::string_view CanDLC(int64_t size);

}  // namespace tavrel::codegen::c
