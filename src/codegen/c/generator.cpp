#include "codegen/c/generator.hpp"

#include "codegen/c/sections.hpp"

namespace tavrel::codegen::c {

void Generate(const ast::Tavrel& schema, const Options& options, util::Sink& header, util::Sink& source) {
  GenerateHeaderFile(schema, options.version, header);
  GenerateSourceFile(schema, options, source);
}

}  // namespace tavrel::codegen::c
