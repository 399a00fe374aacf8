/*
 * Forwards to the section writers and returns empty findings; the header needs only the version,
 * the source takes all the options.
 */
#include "codegen/c/generator.hpp"

#include "codegen/c/sections.hpp"

namespace tavrel::codegen::c {

Findings GenerateHeader(const ast::Tavrel& schema, const Options& options, util::Sink& out) {
  GenerateHeaderFile(schema, options.version, out);
  return {};
}

Findings GenerateSource(const ast::Tavrel& schema, const Options& options, util::Sink& out) {
  GenerateSourceFile(schema, options, out);
  return {};
}

}  // namespace tavrel::codegen::c
