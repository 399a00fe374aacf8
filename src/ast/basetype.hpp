#pragma once
// A named scalar: a message field, a struct member, or (with an empty name)
// the entry type of an array.
#include <cstdint>
#include <string>
#include <string_view>

namespace tavrel::ast {

// Wire size of a base-type word from the fixed size table; an unknown word
// is an internal fault ("Undefined size of basetype %v").
int64_t BaseTypeSize(std::string_view word);

class BaseType {
 public:
  BaseType(std::string name, std::string kind) : myname(std::move(name)), mykind(std::move(kind)) {}

  std::string_view Kind() const { return mykind; }
  std::string_view Name() const { return myname; }
  int64_t Size() const { return BaseTypeSize(mykind); }

 private:
  std::string myname;
  std::string mykind;
};

}  // namespace tavrel::ast
