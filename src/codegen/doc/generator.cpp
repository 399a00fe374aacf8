/*
 * Picks the HTML markup when that format is asked for and Markdown otherwise, then lets
 * WriteCatalogue fill the sink.
 */
#include "codegen/doc/generator.hpp"

#include "codegen/doc/formats.hpp"

namespace tavrel::codegen::doc {

Findings Generate(const ast::Tavrel& schema, const Options& options, util::Sink& out) {
  const std::unique_ptr<Markup> markup = options.format == Format::kHtml ? HtmlMarkup() : MarkdownMarkup();
  WriteCatalogue(schema, options, *markup, out);
  return {};
}

}  // namespace tavrel::codegen::doc
