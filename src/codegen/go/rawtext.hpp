#pragma once
// The Go text before formatting: every piece appended in generation order,
// with the blanks and line breaks of the pieces as they are. Error
// positions refer to this text.
#include <string>
#include <string_view>

#include "ast/tavrel.hpp"
#include "util/sink.hpp"

namespace tavrel::codegen::go {

// The name with a first letter a-z upper-cased; everything else unchanged.
std::string Capitalise(std::string_view name);

// Enum and array fields add no text; each gives one note per block
// ("gen go ...", "foo ...", "bar ...") on `notes`, in field order.
std::string RawText(const ast::Tavrel& schema, std::string_view version, util::Sink& notes);

}  // namespace tavrel::codegen::go
