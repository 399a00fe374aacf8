#pragma once
// The two renderings of the catalogue.
#include "ast/tavrel.hpp"
#include "codegen/doc/generator.hpp"
#include "util/sink.hpp"

namespace tavrel::codegen::doc {

void WriteMarkdown(const ast::Tavrel& schema, const Options& options, util::Sink& out);
void WriteHtml(const ast::Tavrel& schema, const Options& options, util::Sink& out);

}  // namespace tavrel::codegen::doc
