#pragma once
// The message catalogue: per message its identifier, sizes, frame, route,
// nodes and byte layout; the structs and enums; an index; with a node map,
// which node sends and receives what. As Markdown, or as one self-contained
// HTML page that also draws each layout.
#include <string>
#include <vector>

#include "codegen/generator.hpp"
#include "wire/nodemap.hpp"

namespace tavrel::codegen::doc {

enum class Format { kMarkdown, kHtml };

struct Options {
  Format format = Format::kMarkdown;
  wire::NodeMap nodes;             // from -node; may be empty
  std::vector<std::string> sources;  // the definition files, named at the top
};

// Finds nothing: every schema has a catalogue.
Generator<Options> Generate;

}  // namespace tavrel::codegen::doc
