#include "codegen/go/notes.hpp"

#include <cstddef>
#include <string>
#include <string_view>
#include <variant>

#include "util/blocktext.hpp"

namespace tavrel::codegen::go {

namespace {

// The name of a field the Go file leaves out, with the end of its note.
bool Skipped(const ast::Element& element, std::string_view& name, std::string_view& kind) {
  if (const auto* e = std::get_if<ast::EnumElement>(&element)) {
    name = e->Name();
    kind = " *ast.EnumElement\n";
    return true;
  }
  if (const auto* a = std::get_if<ast::ArrayType>(&element)) {
    name = a->Name();
    kind = " *ast.ArrayType\n";
    return true;
  }
  return false;
}

}  // namespace

void WriteNotes(const std::vector<ast::Message>& messages, util::Sink& notes) {
  util::BlockText text(notes);
  for (const ast::Message& m : messages) {
    for (std::string_view block : {"gen go Unknown type ", "foo Unknown type ", "bar Unknown type "}) {
      std::string_view name, kind;
      for (const ast::Element& element : m.Elements) {
        if (Skipped(element, name, kind)) {
          text.Put(block);
          text.Put(name);
          text.Put(kind);
        }
      }
    }
    text.Pass();
  }
  text.Finish();
}

}  // namespace tavrel::codegen::go
