#pragma once
// Why a schema check failed, for readers that place the failure on the
// offending text (tavrel check). The failure's text stays the one
// tavrelgen prints; the fault adds the places and values behind it.
#include <cstdint>
#include <string>

#include "util/failure.hpp"
#include "util/span.hpp"

namespace tavrel::ast {

enum class FaultKind {
  kIdNotUnique,          // at: the identifier; other: the earlier message's identifier
  kMessageNotUnique,     // at: the name; other: the earlier message's name
  kEnumNotUnique,        // at: the name; other: the earlier enum's name
  kStructNotUnique,      // at: the name; other: the earlier struct's name
  kStructUndefined,      // at: the struct name a field refers to
  kEnumUndefined,        // at: the enum name a field refers to
  kRouteTagUnknown,      // at: the route tag
  kIdSyntax,             // at: the identifier
  kIdRange,              // at: the identifier
  kLengthSyntax,         // at: the array length
  kLengthRange,          // at: the array length
  kMessageTooLarge,      // at: the message name; value: its size
};

struct Fault {
  FaultKind kind;
  util::Span at;          // the offending text
  util::Span other;       // the earlier definition of a clash (length 0: none)
  util::Span otherName;   // the name of that earlier definition
  int64_t value = 0;      // the size of a message that is too large
  // Of a message that is too large: the field at which its payload passes
  // the frame's bytes (in `other`, its name) starts at this offset.
  int64_t offset = 0;
};

// A failed check: what() is tavrelgen's text, fault the structure behind it.
class CheckFailure : public util::Failure {
 public:
  CheckFailure(const std::string& text, Fault f) : util::Failure(text), fault(f) {}
  Fault fault;
};

}  // namespace tavrel::ast
