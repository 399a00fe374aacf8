#pragma once
// The Go code generator: record types with JSON tags and big-endian
// Marshal/UnMarshal methods, written in the canonical gofmt layout.
#include <string_view>

#include "codegen/generator.hpp"

namespace tavrel::codegen::go {

struct Options {
  std::string_view version;       // goes into the banner
  util::Sink* notes = nullptr;    // the notes go here (nowhere when null)
};

// Writes the notes ("gen go ...", "foo ...", "bar ...") to options.notes,
// then, once every name has been checked, the file to `out` as it is built,
// in blocks. When the text cannot be formatted, nothing goes to `out` and
// the one error, without a place, reads "Error when formatting ...". `out`
// and the notes may be one sink.
Generator<Options> Generate;

}  // namespace tavrel::codegen::go
