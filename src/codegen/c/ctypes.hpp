#pragma once
// Small lookups every part of the C output shares: the C type of a base-type
// word, the FD-CAN data length code of a payload size, and identifiers in
// lower-case hexadecimal.
#include <cstdint>
#include <string>
#include <string_view>

namespace tavrel::codegen::c {

// The C type written for a base-type word; the empty text for a word the
// definition language cannot name (int64, uint64, float32, anything else).
std::string_view CType(std::string_view word);

// The name of the driver constant for the smallest CAN FD data length that
// holds `size` bytes. A size outside 0..64 is an internal fault
// ("Unsupported can message length").
std::string CanDLC(int64_t size);

// `value` in lower-case hexadecimal with a 0x prefix and no leading zeros
// (0 is "0x0").
std::string HexId(uint32_t value);

}  // namespace tavrel::codegen::c
