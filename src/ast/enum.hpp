#pragma once
// Enum definitions, their enumerators, and message fields of an enum type.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "ast/basetype.hpp"

namespace tavrel::ast {

struct EnumValue {
  std::string Name;
  std::string Value;  // the number exactly as written, never converted
};

class EnumType {
 public:
  EnumType(std::string name, BaseKind validType, std::vector<EnumValue> elements)
      : ValidType(validType), Elements(std::move(elements)), myName(std::move(name)) {}

  std::string_view Kind() const { return Row(ValidType).word; }
  std::string_view Name() const { return myName; }
  int64_t Size() const { return Row(ValidType).size; }

  BaseKind ValidType;               // the base type carrying the enum
  std::vector<EnumValue> Elements;  // at least one, in the order written

 private:
  std::string myName;
};

using EnumRef = std::shared_ptr<const EnumType>;

class EnumElement {
 public:
  EnumElement(std::string name, EnumRef kind) : myName(std::move(name)), myKind(std::move(kind)) {}

  std::string_view Kind() const { return myKind->Name(); }
  std::string_view Name() const { return myName; }
  int64_t Size() const { return myKind->Size(); }
  // The base type the field travels as.
  BaseKind ValidType() const { return myKind->ValidType; }
  const EnumType& Enum() const { return *myKind; }

 private:
  std::string myName;
  EnumRef myKind;
};

using EnumValueList = std::vector<EnumValue>;

// No check and no registration here: an enum is registered when it joins
// the object list.
EnumRef NewEnum(std::string_view name, std::string_view validType, EnumValueList values);
EnumValueList NewEnumValueList(std::string_view name, std::string_view value);
EnumValueList AppendEnumValueList(EnumValueList list, std::string_view name, std::string_view value);

}  // namespace tavrel::ast
