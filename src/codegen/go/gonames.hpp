#pragma once
// Where a name of the generated text stops being a Go identifier.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace tavrel::codegen::go {

struct NameFault {
  std::size_t offset;  // within the name
  std::string what;    // a short description
};

// The first fault of a name written where Go expects an identifier: a
// leading keyword (reported at the name), else the first character that
// ends the identifier. "//" counts although Go would take it without
// complaint: it starts a comment that swallows the rest of the line.
std::optional<NameFault> CheckName(std::string_view name);

// One of Go's 25 keywords (tavrel check warns about a type of that name).
bool IsGoKeyword(std::string_view word);

}  // namespace tavrel::codegen::go
