#pragma once
// The number an enumerator stands for. Its text is kept as written and
// copied into the C enum unchanged, so it means what C reads it as
// (decimal, 0x hexadecimal, octal after a leading 0), and it travels
// converted to the enum's carrier as the marshal function's assignment
// converts it. The lexer lets through decimal digits, and 0x with
// hexadecimal digits or none.
#include <cstdint>
#include <optional>
#include <string_view>

#include "wire/basetype.hpp"
#include "wire/value.hpp"

namespace tavrel::wire {

struct CNumber {
  uint64_t value = 0;      // modulo 2^64, as compilers wrap it
  bool wrapped = false;    // the number needs more than 64 bits
  std::string_view fault;  // why C reads no number ("0x without digits"); empty when it reads one

  bool ok() const { return fault.empty(); }
};

// The enumerator text `text` as C reads it.
CNumber ReadCNumber(std::string_view text);

// What the enumerator is on the wire in its carrier: its number converted
// to the carrier (to 0 or 1 for bool, else to the carrier's width, two's
// complement when signed). None when C reads no number or it exceeds 64
// bits.
std::optional<Value> WireValue(std::string_view text, BaseKind carrier);

}  // namespace tavrel::wire
