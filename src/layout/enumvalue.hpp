#pragma once
// The number an enumerator stands for on the wire. Its text is kept as
// written and copied into the C enum unchanged, so it means what C reads
// it as (decimal, 0x hexadecimal, octal after a leading 0), converted to
// the carrier as the marshal function's assignment converts it: to 0 or 1
// for bool, else to the carrier's width, two's complement when signed.
#include <cstdint>
#include <optional>
#include <string_view>

#include "ast/basetype.hpp"

namespace tavrel::layout {

// None when C would not read the text as a number (08, 0x) or it exceeds
// 64 bits.
std::optional<int64_t> WireValue(std::string_view text, ast::BaseKind carrier);

}  // namespace tavrel::layout
