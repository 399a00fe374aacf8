#include "codegen/go/notes.hpp"

#include <string>
#include <string_view>
#include <variant>

namespace tavrel::codegen::go {

namespace {

void Note(util::Sink& notes, std::string_view block, std::string_view field, std::string_view kind) {
  notes.Write(std::string(block) + " Unknown type " + std::string(field) + " " + std::string(kind) + "\n");
}

}  // namespace

void WriteNotes(const ast::Message& m, util::Sink& notes) {
  for (std::string_view block : {"gen go", "foo", "bar"}) {
    for (const ast::Element& element : m.Elements) {
      if (const auto* e = std::get_if<ast::EnumElement>(&element)) {
        Note(notes, block, e->Name(), "*ast.EnumElement");
      } else if (const auto* a = std::get_if<ast::ArrayType>(&element)) {
        Note(notes, block, a->Name(), "*ast.ArrayType");
      }
    }
  }
}

}  // namespace tavrel::codegen::go
