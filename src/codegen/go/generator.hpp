#pragma once
// The Go code generator: record types with JSON tags and big-endian
// Marshal/UnMarshal methods, written in the canonical gofmt layout.
#include <string_view>

#include "ast/tavrel.hpp"
#include "util/sink.hpp"

namespace tavrel::codegen::go {

// Writes the notes ("gen go ...", "foo ...", "bar ...") to `notes`, then,
// once every name has been checked, the file to `out` as it is built, in
// blocks; `version` goes into its banner. Returns false when the text could
// not be formatted: then "Error when formatting ..." went to `notes` after
// the notes, and nothing to `out`. `out` and `notes` may be one sink.
bool Generate(const ast::Tavrel& schema, std::string_view version, util::Sink& out, util::Sink& notes);

}  // namespace tavrel::codegen::go
