#pragma once
// The Go file written directly in the canonical gofmt layout, without a
// raw text to lay out. It agrees with Layout(RawText(...)) whenever every
// name of the schema is a Go name; the generator checks that first.
#include <string_view>

#include "ast/tavrel.hpp"
#include "util/sink.hpp"

namespace tavrel::codegen::go {

// Whether every name the file would hold (struct, message and field names,
// the struct types of fields, the members of their paths) is a Go name, and
// the version fits on its banner line.
bool Formattable(const ast::Tavrel& schema, std::string_view version);

// Writes the formatted file to `out` in blocks of about 64 KiB. Only for a
// schema that is Formattable.
void WriteGoFile(const ast::Tavrel& schema, std::string_view version, util::Sink& out);

}  // namespace tavrel::codegen::go
