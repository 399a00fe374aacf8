#pragma once
// The base types: one table of everything the schema and the generators
// know about each (its word, wire size, signedness, C and Go types), and
// the BaseType record, a named scalar: a message field, a struct member,
// or (with an empty name) the entry type of an array.
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "util/span.hpp"

namespace tavrel::ast {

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

struct BaseTypeRow {
  BaseKind kind;
  std::string_view word;    // as written in a definition; Kind() of the type
  int64_t size;             // bytes on the wire
  bool isSigned;            // a two's complement or floating-point value
  std::string_view cType;   // what the C files declare it as
  std::string_view goType;  // what the Go file declares it as
};

// int64, uint64 and float32 cannot be written in a definition (the lexer
// reads them as names); they have a size but no C or Go type.
inline constexpr std::array<BaseTypeRow, 10> kBaseTypes{{
    {BaseKind::kBool, "bool", 1, false, "bool", "bool"},  // Go's encoding/binary: one byte
    {BaseKind::kUint8, "uint8", 1, false, "uint8_t", "uint8"},
    {BaseKind::kInt8, "int8", 1, true, "int8_t", "int8"},
    {BaseKind::kInt16, "int16", 2, true, "int16_t", "int16"},
    {BaseKind::kUint16, "uint16", 2, false, "uint16_t", "uint16"},
    {BaseKind::kInt32, "int32", 4, true, "int32_t", "int32"},
    {BaseKind::kUint32, "uint32", 4, false, "uint32_t", "uint32"},
    {BaseKind::kInt64, "int64", 8, true, "", ""},
    {BaseKind::kUint64, "uint64", 8, false, "", ""},
    {BaseKind::kFloat32, "float32", 4, true, "", ""},
}};

constexpr const BaseTypeRow& Row(BaseKind kind) { return kBaseTypes[static_cast<std::size_t>(kind)]; }

// The kind of a base-type word. A word that is no row of the table is an
// internal fault ("Undefined size of basetype %v"): the lexer only lets
// through words that are.
BaseKind BaseKindOf(std::string_view word);

class BaseType {
 public:
  BaseType(std::string name, BaseKind kind, util::Span nameAt = {})
      : NameAt(nameAt), myname(std::move(name)), mykind(kind) {}

  std::string_view Kind() const { return Row(mykind).word; }
  std::string_view Name() const { return myname; }
  int64_t Size() const { return Row(mykind).size; }
  BaseKind Type() const { return mykind; }

  // The name in the input.
  util::Span32 NameAt;

 private:
  std::string myname;
  BaseKind mykind;
};

}  // namespace tavrel::ast
