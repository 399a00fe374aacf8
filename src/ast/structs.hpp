#pragma once
// Struct definitions and message fields of a struct type.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "ast/basetype.hpp"
#include "ast/word.hpp"

namespace tavrel::ast {

class StructType {
 public:
  StructType(std::string name, std::vector<BaseType> elements, Span nameAt = {})
      : Elements(std::move(elements)), NameAt(nameAt), myname(std::move(name)), mysize(SizeOf(Elements)) {}

  std::string_view Kind() const { return "FLORP-STRUCT"; }
  std::string_view Name() const { return myname; }
  // The sum of the members, saturating; every field of the struct's type
  // asks, so it is summed once.
  int64_t Size() const { return mysize; }

  const std::vector<BaseType> Elements;  // at least one, in the order written
  Span32 NameAt;

 private:
  static int64_t SizeOf(const std::vector<BaseType>& members);

  std::string myname;
  int64_t mysize;
};

// Definitions are immutable once built; every field that refers to one
// shares it.
using StructRef = std::shared_ptr<const StructType>;

class StructElement {
 public:
  StructElement(std::string_view name, StructRef kind, Span nameAt = {}, Span typeAt = {})
      : NameAt(nameAt), TypeAt(typeAt), myname(name), mykind(std::move(kind)) {}

  std::string_view Kind() const { return mykind->Name(); }
  std::string_view Name() const { return myname; }
  int64_t Size() const { return mykind->Size(); }
  const StructType& Struct() const { return *mykind; }

  Span32 NameAt;
  Span32 TypeAt;  // the struct name it refers to

 private:
  std::string_view myname;
  StructRef mykind;
};

class Registries;
using MemberList = std::vector<BaseType>;

// A complete struct definition; it enters the struct registry. A second
// definition of a name fails with "name of struct %v is not unique".
StructRef NewStruct(Registries& reg, Word name, MemberList members);
MemberList StructNewElementList(Word name, Word kind);
MemberList StructAppendElementList(MemberList list, Word name, Word kind);

}  // namespace tavrel::ast
