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

// Writes the complete header to `header`, then the complete source to
// `source` (both may be one sink). `headerName` is the header's file name
// as the source includes it; `receive` names the messages this node
// receives. Diagnostics that never change the exit status go to `notes`.
void Generate(util::Sink& source, util::Sink& header, const std::vector<ast::Message>& messages,
              const ast::NamedTable<ast::StructType>& structs, const ast::NamedTable<ast::EnumType>& enums,
              std::string_view version, std::string_view headerName, const std::vector<std::string>& receive,
              util::Sink& notes);

}  // namespace tavrel::codegen::c
