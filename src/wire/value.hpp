#pragma once
// Values of the base types, and scalars to and from payload bytes as the
// generated C puts them on the bus: memcpy of the C type, so the host byte
// order, which on the Cortex-M targets (and in every DBC file written
// here) is little-endian; a bool one byte.
//
// A Value is a kind with its 64-bit pattern, so that every kind's range
// fits, uint64's included; Decimal() prints it as C's printf does.
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "wire/basetype.hpp"

namespace tavrel::wire {

struct Value {
  BaseKind kind;
  // Signed kinds: the two's complement sign-extended to 64 bits; the
  // others zero-extended (bool: 0 or 1); float32: its IEEE 754 bits.
  uint64_t bits = 0;

  bool negative() const { return Row(kind).encoding == Encoding::kSigned && static_cast<int64_t>(bits) < 0; }
  // In decimal: -128, 65535, 1; float32 as the shortest text that reads
  // back to the same float.
  std::string Decimal() const;
  bool operator==(const Value&) const = default;
};

// `number` (taken modulo 2^64) converted to `kind` as a C assignment
// converts it: to 0 or 1 for bool, else to the type's width, two's
// complement when signed. For the integer kinds and bool.
Value Convert(uint64_t number, BaseKind kind);

// The smallest and largest value of an integer kind or bool (bool: 0, 1).
Value Min(BaseKind kind);
Value Max(BaseKind kind);
// Whether `value` is a number that `kind` holds (integer kinds and bool).
bool Fits(const Value& value, BaseKind kind);
// Whether every value of `inner` fits `outer`: a field can widen from
// inner to outer without losing a value.
bool Holds(BaseKind outer, BaseKind inner);

// The value of a decimal text ("-5", "300") for `kind`; none when the text
// is no decimal integer or the number does not fit the kind. What encoding
// a frame from a command line needs.
std::optional<Value> ParseDecimal(std::string_view text, BaseKind kind);

// The `size` bytes at `at` as a little-endian number, and back (size 0 to 8).
uint64_t LoadLittleEndian(const uint8_t* at, int64_t size);
void StoreLittleEndian(uint8_t* at, int64_t size, uint64_t bits);

// The scalar of `kind` at byte `offset` of a payload, as the generated
// unmarshal function reads it (a bool byte other than 0 reads as 1); none
// when the payload ends before the scalar does (a short frame).
std::optional<Value> Load(std::span<const uint8_t> payload, int64_t offset, BaseKind kind);
// Writes `value` at byte `offset` as the generated marshal function does.
// The payload must hold the scalar: anything else is an internal fault.
void Store(std::span<uint8_t> payload, int64_t offset, const Value& value);

}  // namespace tavrel::wire
