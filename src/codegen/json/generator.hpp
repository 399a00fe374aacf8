#pragma once
// The schema as JSON, for scripts: messages with their identifiers, sizes,
// frames, fields and the scalars on the wire; structs; enums; each list in
// definition order; with a network file, its nodes (name, number, the
// messages each receives and sends). docs/schema/tavrel.schema.json
// describes it.
#include <string>
#include <vector>

#include "codegen/generator.hpp"
#include "wire/nodemap.hpp"

namespace tavrel::codegen::json {

// Bumped when a key changes meaning or goes away (not when one is added).
inline constexpr int kFormatVersion = 1;

struct Options {
  Options(std::vector<std::string> sources, wire::NodeMap nodes = {})
      : sources(std::move(sources)), nodes(std::move(nodes)) {}

  std::vector<std::string> sources;  // the definition files
  wire::NodeMap nodes;               // written only when declared (a network file)
};

// Finds nothing: every schema can be written.
Generator<Options> Generate;

}  // namespace tavrel::codegen::json
