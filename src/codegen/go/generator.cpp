#include "codegen/go/generator.hpp"

#include <string>
#include <variant>

#include "codegen/go/golayout.hpp"
#include "codegen/go/rawtext.hpp"

namespace tavrel::codegen::go {

bool Generate(const ast::Tavrel& schema, std::string_view version, util::Sink& out, util::Sink& notes) {
  std::variant<std::string, LayoutFault> formatted = Layout(RawText(schema, version, notes));
  if (const auto* fault = std::get_if<LayoutFault>(&formatted)) {
    notes.Write("Error when formatting " + fault->Text() + "\n");
    return false;
  }
  out.Write(std::get<std::string>(formatted));
  return true;
}

}  // namespace tavrel::codegen::go
