#pragma once
// The canonical (gofmt) layout of the raw Go text this generator builds.
// It knows only the generator's own line shapes: the header comments, the
// package clause, import lines, struct types with tagged fields, and
// methods whose bodies are calls. Any other shape is an internal fault.
#include <cstddef>
#include <string>
#include <string_view>
#include <variant>

namespace tavrel::codegen::go {

// The first place where the raw text is not Go source that formats as
// written. Line and column count from 1 through the raw text (the column
// in bytes), as gofmt reports them.
struct LayoutFault {
  std::size_t line;
  std::size_t column;
  std::string what;

  std::string Text() const;  // "LINE:COLUMN: what"
};

// The formatted text, or the first fault.
std::variant<std::string, LayoutFault> Layout(std::string_view raw);

}  // namespace tavrel::codegen::go
