#pragma once
// JSON string literals.
#include <string>
#include <string_view>

namespace tavrel::codegen::json {

// `text` in double quotes: quote, backslash and control characters escaped,
// UTF-8 kept, and every byte that is not part of valid UTF-8 written as
// \ufffd so that the document stays valid UTF-8.
std::string Quoted(std::string_view text);

}  // namespace tavrel::codegen::json
