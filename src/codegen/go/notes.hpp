#pragma once
// The notes of a message: the Go file leaves out enum and array fields, and
// says so once per block that skips them.
#include "ast/messages.hpp"
#include "util/sink.hpp"

namespace tavrel::codegen::go {

// "gen go Unknown type NAME *ast.KIND" for each enum or array field of the
// record, then the same with "foo" (Marshal), then with "bar" (UnMarshal).
void WriteNotes(const ast::Message& m, util::Sink& notes);

}  // namespace tavrel::codegen::go
