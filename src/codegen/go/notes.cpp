/*
 * Runs over the fields of each message three times, once per line prefix, and puts the pieces into
 * one util::BlockText on the sink. A message with an enum Mode and an array Cells thus gives six
 * lines, Mode before Cells under each prefix.
 */
#include "codegen/go/notes.hpp"

#include <cstddef>
#include <string>
#include <string_view>
#include <variant>

#include "util/blocktext.hpp"

namespace tavrel::codegen::go {

namespace {

// The notes of one block: `block` starts each line.
template <std::size_t N>
void Block(util::BlockText& text, const ast::Message& m, const char (&block)[N]) {
  for (const ast::Element& element : m.Elements) {
    if (const auto* e = std::get_if<ast::EnumElement>(&element)) {
      text.Put(block);
      text.Put(e->Name());
      text.Put(" *ast.EnumElement\n");
    } else if (const auto* a = std::get_if<ast::ArrayType>(&element)) {
      text.Put(block);
      text.Put(a->Name());
      text.Put(" *ast.ArrayType\n");
    }
  }
}

}  // namespace

void WriteNotes(const std::vector<ast::Message>& messages, util::Sink& notes) {
  util::BlockText text(notes);
  for (const ast::Message& m : messages) {
    Block(text, m, "gen go Unknown type ");
    Block(text, m, "foo Unknown type ");
    Block(text, m, "bar Unknown type ");
    text.Pass();
  }
  // Text short of a full block may still be held after the last message.
  text.Finish();
}

}  // namespace tavrel::codegen::go
