#pragma once
// Text for HTML.
#include <string>
#include <string_view>

namespace tavrel::codegen::doc {

// Markup characters as entities, control characters as '?', bytes that
// are no UTF-8 as U+FFFD.
std::string Esc(std::string_view text);

}  // namespace tavrel::codegen::doc
