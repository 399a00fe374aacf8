#pragma once
// The Go code generator: record types with JSON tags and big-endian
// Marshal/UnMarshal methods, written in the canonical gofmt layout.
#include <string_view>
#include <vector>

#include "ast/tavrel.hpp"
#include "util/sink.hpp"

namespace tavrel::codegen::go {

// Builds the file in memory and writes it to `out` in one piece. Notes
// ("gen go ...", "foo ...", "bar ...") and the formatting complaint go to
// `notes`. Returns false when the text could not be formatted: then
// "Error when formatting ..." went to `notes` and nothing to `out`.
bool Generate(util::Sink& out, const std::vector<ast::Message>& messages,
              const ast::NamedTable<ast::StructType>& structs, const ast::NamedTable<ast::EnumType>& enums,
              std::string_view version, util::Sink& notes);

}  // namespace tavrel::codegen::go
