#pragma once
// Diagnostics as compilers print them, which editors and CI parse:
//
//   FILE:LINE:COLUMN: error: TEXT
//   the source line
//       ^~~~~
//
// then the notes the same way. One without a place starts with `origin`
// instead ("tavrel check: error: TEXT"). `map` may be null when no
// diagnostic has a place (the input could not be read).
#include <string>
#include <string_view>

#include "diag/diagnostic.hpp"
#include "diag/sourcemap.hpp"

namespace tavrel::diag {

std::string Render(const Diagnostic& d, const SourceMap* map, std::string_view origin);

// "error", "warning" or "note".
std::string_view SeverityWord(Severity severity);

}  // namespace tavrel::diag
