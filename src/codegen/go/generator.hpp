#pragma once
// The Go code generator: record types with JSON tags and big-endian
// Marshal/UnMarshal methods, written in the canonical gofmt layout.
#include <string_view>

#include "ast/tavrel.hpp"
#include "util/sink.hpp"

namespace tavrel::codegen::go {

// Builds the file in memory and writes it to `out` in one piece; `version`
// goes into its banner. Notes ("gen go ...", "foo ...", "bar ...") and the
// formatting complaint go to `notes`. Returns false when the text could
// not be formatted: then "Error when formatting ..." went to `notes` and
// nothing to `out`.
bool Generate(const ast::Tavrel& schema, std::string_view version, util::Sink& out, util::Sink& notes);

}  // namespace tavrel::codegen::go
