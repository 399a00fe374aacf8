#pragma once
// The Go codec of the definitions: one Go source file, in gofmt's layout,
// with a type per enum, struct and message and the functions that read and
// write each message's frame byte for byte as the generated C does on a
// little-endian target. Unlike the `-goout` file it carries every field and
// the frame's own bytes. Names: names.hpp.
#include <string_view>
#include <vector>

#include "codegen/gocodec/names.hpp"

#include "ast/tavrel.hpp"
#include "diag/diagnostic.hpp"
#include "util/sink.hpp"

namespace tavrel::codegen::gocodec {

struct Options {
  std::string_view package = "tavrel";  // a Go name
  std::vector<Node> nodes = {};         // of a network file, in its order: a constant each
};

// Writes the file to `out`, or nothing when a name of the definitions
// cannot be written (the errors returned).
std::vector<diag::Diagnostic> Generate(const ast::Tavrel& schema, const Options& options, util::Sink& out);

}  // namespace tavrel::codegen::gocodec
