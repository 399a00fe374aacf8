#pragma once
// The names the generated C uses besides the user's own: C keywords, what
// the files it includes declare, and what it declares itself. A user's
// name equal to one of them gives C that does not compile (tavrel check
// warns about it). tests/codegen/c/names_test.cpp keeps this list in step
// with the text the generator writes.
#include <optional>
#include <string_view>

namespace tavrel::codegen::c {

enum class NameKind {
  kKeyword,    // any use of it as a name fails
  kMacro,      // expands wherever it stands, also as a record member
  kFileScope,  // an ordinary name at file scope: a type, function, object or
               // enumerator; clashes with the user's file-scope names (types
               // and enumerators), not with member names
};

struct KnownName {
  NameKind kind;
  // Where it comes from: "C", "stdint.h", "stdbool.h", "stddef.h",
  // "string.h", "fd_can.h", "the vendor HAL", "the generated C".
  std::string_view origin;
};

// The name's kind and origin, or none for a name free to use.
std::optional<KnownName> FindKnownName(std::string_view name);

// Names the generated C builds from a message name: message_NAME (its
// type), messageID_NAME (a macro), marshal_message_NAME, ... The prefix
// and, when `name` starts with one, the message name it would belong to.
struct DerivedName {
  std::string_view prefix;       // "message_", "messageID_", ...
  std::string_view messageName;  // the rest of the name
  NameKind kind;                 // kMacro for messageID_, else kFileScope
  bool sourcedOnly;              // handle_sourced_message_ (sourced messages)
  bool plainOnly;                // handle_message_ (other messages)
};
std::optional<DerivedName> SplitDerivedName(std::string_view name);

}  // namespace tavrel::codegen::c
