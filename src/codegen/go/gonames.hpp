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
// Whether CheckName finds no fault in `name`, answered without building a
// fault: the generator checks every name of a schema this way before it
// writes the first byte of the file.
bool IsGoName(std::string_view name);
// Whether CheckName finds no fault in the name once capitalised (its
// first letter a-z upper-cased), as record fields and field paths write it.
bool IsCapitalisedGoName(std::string_view name);

}  // namespace tavrel::codegen::go
