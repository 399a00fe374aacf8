#include "codegen/doc/generator.hpp"

#include "codegen/doc/formats.hpp"

namespace tavrel::codegen::doc {

Findings Generate(const ast::Tavrel& schema, const Options& options, util::Sink& out) {
  if (options.format == Format::kHtml) {
    WriteHtml(schema, options, out);
  } else {
    WriteMarkdown(schema, options, out);
  }
  return {};
}

}  // namespace tavrel::codegen::doc
