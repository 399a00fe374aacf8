#pragma once
// A message field that is an array of fixed length, of base-type or struct
// entries.
#include <cstdint>
#include <string>
#include <string_view>
#include <variant>

#include "ast/basetype.hpp"
#include "ast/structs.hpp"
#include "util/span.hpp"

namespace tavrel::ast {

// The entry type: a base type, or a struct definition.
using ArrayContent = std::variant<wire::BaseKind, StructRef>;

class ArrayType {
 public:
  ArrayType(std::string_view name, ArrayContent content, int64_t length, util::Span nameAt = {},
            util::Span lengthAt = {}, util::Span typeAt = {})
      : MyContentKind(std::move(content)),
        Length(length),
        NameAt(nameAt),
        LengthAt(lengthAt),
        TypeAt(typeAt),
        myName(name) {}

  std::string_view Kind() const { return "FLORP"; }
  std::string_view Name() const { return myName; }
  int64_t Size() const;  // Length times the entry size, saturating
  int64_t EntrySize() const;

  ArrayContent MyContentKind;
  int64_t Length;  // 0 to 2147483647
  util::Span32 NameAt;
  util::Span32 LengthAt;
  util::Span32 TypeAt;  // the entry's base-type word or struct name

 private:
  std::string_view myName;
};

}  // namespace tavrel::ast
