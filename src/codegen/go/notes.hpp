#pragma once
// The notes of the messages: the Go file leaves out enum and array fields,
// and says so once per block that skips them.
#include <vector>

#include "ast/messages.hpp"
#include "util/sink.hpp"

namespace tavrel::codegen::go {

// Message by message: "gen go Unknown type NAME *ast.KIND" for each enum or
// array field of the record, then the same with "foo" (Marshal), then with
// "bar" (UnMarshal). The text reaches `notes` in blocks of about 64 KiB.
void WriteNotes(const std::vector<ast::Message>& messages, util::Sink& notes);

}  // namespace tavrel::codegen::go
