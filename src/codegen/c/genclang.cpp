#include "codegen/c/genclang.hpp"

#include "codegen/c/sections.hpp"

namespace tavrel::codegen::c {

// Every field and array entry variant is handled by type, so no schema can
// reach the "unknown type" notes: `notes` stays untouched.
void Generate(util::Sink& source, util::Sink& header, const std::vector<ast::Message>& messages,
              const ast::NamedTable<ast::StructType>& structs, const ast::NamedTable<ast::EnumType>& enums,
              std::string_view version, std::string_view headerName, const std::vector<std::string>& receive,
              util::Sink& /*notes*/) {
  GenerateHeaderFile(header, messages, structs, enums, version);
  GenerateSourceFile(source, messages, version, headerName, ReceiveSet(receive));
}

}  // namespace tavrel::codegen::c
