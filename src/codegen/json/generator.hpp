#pragma once
// The schema as JSON, for scripts: messages with their identifiers, sizes,
// frames, fields and the scalars on the wire; structs; enums; each list in
// definition order. docs/schema/tavrel.schema.json describes it.
#include <string>
#include <vector>

#include "ast/tavrel.hpp"
#include "util/sink.hpp"

namespace tavrel::codegen::json {

// Bumped when a key changes meaning or goes away (not when one is added).
inline constexpr int kFormatVersion = 1;

struct Options {
  std::vector<std::string> sources;  // the definition files
};

void Generate(const ast::Tavrel& schema, const Options& options, util::Sink& out);

}  // namespace tavrel::codegen::json
