#pragma once
// The base types: one row of data per type, and everything else (the
// schema's sizes, the C and Go declarations, ranges, DBC signals, enum
// values, the scalar codec) reads its column. A new base type is a row here
// and its word in the grammar's validType line; nothing else switches on a
// kind.
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

namespace tavrel::wire {

// In the order of the table below.
enum class BaseKind : uint8_t {
  kBool,
  kUint8,
  kInt8,
  kInt16,
  kUint16,
  kInt32,
  kUint32,
  kInt64,
  kUint64,
  kFloat32,
};

// How the bytes of a value are read.
enum class Encoding : uint8_t {
  kBool,      // one byte; the generated C stores 0 or 1 and reads any other byte as 1
  kUnsigned,  // binary
  kSigned,    // two's complement
  kFloat,     // IEEE 754
};

struct BaseTypeRow {
  BaseKind kind;
  std::string_view word;    // as written in a definition; Kind() of the type
  int64_t size;             // bytes on the wire
  Encoding encoding;
  std::string_view cType;   // what the C files declare it as
  std::string_view goType;  // what the Go file declares it as

  // A two's complement or floating-point value.
  constexpr bool isSigned() const { return encoding == Encoding::kSigned || encoding == Encoding::kFloat; }
  constexpr int bits() const { return static_cast<int>(size * 8); }
};

// The definition language can write the first seven (the grammar's
// validType words); int64, uint64 and float32 are rows that no definition
// can name yet (the lexer reads them as names).
inline constexpr std::array<BaseTypeRow, 10> kBaseTypes{{
    {BaseKind::kBool, "bool", 1, Encoding::kBool, "bool", "bool"},  // Go's encoding/binary: one byte
    {BaseKind::kUint8, "uint8", 1, Encoding::kUnsigned, "uint8_t", "uint8"},
    {BaseKind::kInt8, "int8", 1, Encoding::kSigned, "int8_t", "int8"},
    {BaseKind::kInt16, "int16", 2, Encoding::kSigned, "int16_t", "int16"},
    {BaseKind::kUint16, "uint16", 2, Encoding::kUnsigned, "uint16_t", "uint16"},
    {BaseKind::kInt32, "int32", 4, Encoding::kSigned, "int32_t", "int32"},
    {BaseKind::kUint32, "uint32", 4, Encoding::kUnsigned, "uint32_t", "uint32"},
    {BaseKind::kInt64, "int64", 8, Encoding::kSigned, "int64_t", "int64"},
    {BaseKind::kUint64, "uint64", 8, Encoding::kUnsigned, "uint64_t", "uint64"},
    {BaseKind::kFloat32, "float32", 4, Encoding::kFloat, "float", "float32"},
}};

constexpr const BaseTypeRow& Row(BaseKind kind) { return kBaseTypes[static_cast<std::size_t>(kind)]; }

// The kind of a base-type word, if it is one.
std::optional<BaseKind> FindBaseKind(std::string_view word);
// The same for a word the lexer let through as a base type: one that is no
// row of the table is an internal fault ("Undefined size of basetype %v").
BaseKind BaseKindOf(std::string_view word);

}  // namespace tavrel::wire
