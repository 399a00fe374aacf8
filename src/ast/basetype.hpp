#pragma once
// The BaseType record, a named scalar: a message field or a struct member.
// What each base type is (its word, size, C and Go types) is the wire
// model's table (wire/basetype.hpp).
#include <cstdint>
#include <string>
#include <string_view>

#include "util/span.hpp"
#include "wire/basetype.hpp"

namespace tavrel::ast {

class BaseType {
 public:
  // The name is a view, as every field's and member's name is: of the
  // definition text in a parsed schema (see Tavrel::Text), of literals in
  // a schema a test builds.
  BaseType(std::string_view name, wire::BaseKind kind, util::Span nameAt = {})
      : NameAt(nameAt), myname(name), mykind(kind) {}

  std::string_view Kind() const { return wire::Row(mykind).word; }
  std::string_view Name() const { return myname; }
  int64_t Size() const { return wire::Row(mykind).size; }
  wire::BaseKind Type() const { return mykind; }

  // The name in the input.
  util::Span32 NameAt;

 private:
  std::string_view myname;
  wire::BaseKind mykind;
};

}  // namespace tavrel::ast
