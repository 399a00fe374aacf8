#pragma once
// Enum definitions, their enumerators, and message fields of an enum type.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "ast/basetype.hpp"
#include "ast/word.hpp"

namespace tavrel::ast {

struct EnumValue {
  std::string Name;
  std::string Value;  // the number exactly as written, never converted
  Span32 NameAt = {};
  Span32 ValueAt = {};
};

class EnumType {
 public:
  EnumType(std::string name, wire::BaseKind validType, std::vector<EnumValue> elements, Span nameAt = {},
           Span validTypeAt = {})
      : ValidType(validType),
        Elements(std::move(elements)),
        NameAt(nameAt),
        ValidTypeAt(validTypeAt),
        myName(std::move(name)) {}

  std::string_view Kind() const { return wire::Row(ValidType).word; }
  std::string_view Name() const { return myName; }
  int64_t Size() const { return wire::Row(ValidType).size; }

  wire::BaseKind ValidType;               // the base type carrying the enum
  std::vector<EnumValue> Elements;  // at least one, in the order written
  Span32 NameAt;
  Span32 ValidTypeAt;

 private:
  std::string myName;
};

using EnumRef = std::shared_ptr<const EnumType>;

class EnumElement {
 public:
  EnumElement(std::string_view name, EnumRef kind, Span nameAt = {}, Span typeAt = {})
      : NameAt(nameAt), TypeAt(typeAt), myName(name), myKind(std::move(kind)) {}

  std::string_view Kind() const { return myKind->Name(); }
  std::string_view Name() const { return myName; }
  int64_t Size() const { return myKind->Size(); }
  // The base type the field travels as.
  wire::BaseKind ValidType() const { return myKind->ValidType; }
  const EnumType& Enum() const { return *myKind; }

  Span32 NameAt;
  Span32 TypeAt;  // the enum name it refers to

 private:
  std::string_view myName;
  EnumRef myKind;
};

using EnumValueList = std::vector<EnumValue>;

// No check and no registration here: an enum is registered when it joins
// the object list.
EnumRef NewEnum(Word name, Word validType, EnumValueList values);
EnumValueList NewEnumValueList(Word name, Word value);
EnumValueList AppendEnumValueList(EnumValueList list, Word name, Word value);

}  // namespace tavrel::ast
