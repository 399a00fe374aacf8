#pragma once
// The C code generator: a header declaring every message's record, its
// identifier and functions, and a FreeRTOS source that marshals, dispatches,
// transmits and routes them.
#include <string>
#include <string_view>
#include <vector>

#include "ast/tavrel.hpp"
#include "util/sink.hpp"

namespace tavrel::codegen::c {

struct Options {
  std::string_view version;          // printed in both banners
  std::string_view headerName;       // the header's file name, as the source includes it
  std::vector<std::string> receive;  // names of the messages this node receives
};

// Writes the complete header to `header`, then the complete source to
// `source` (both may be one sink).
void Generate(const ast::Tavrel& schema, const Options& options, util::Sink& header, util::Sink& source);

}  // namespace tavrel::codegen::c
