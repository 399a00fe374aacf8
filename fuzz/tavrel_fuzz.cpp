// Feeds arbitrary bytes through lexer, parser, schema checks and both
// generators, and through tavrel check: its explanation of a failed parse,
// its warnings, and their rendering on the source lines.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "codegen/c/generator.hpp"
#include "codegen/go/generator.hpp"
#include "diag/render.hpp"
#include "parser/parser.hpp"
#include "tavrel/loader.hpp"
#include "tavrel/receive.hpp"
#include "tavrel/warnings.hpp"
#include "util/failure.hpp"
#include "util/sink.hpp"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  try {
    const auto root = tavrel::parser::ParseDefinitions(text);
    tavrel::codegen::c::Options options{"v2.2.0", "x.h", {}};
    for (std::size_t i = 0; i < root.Messages.size(); i += 2) options.receive.push_back(root.Messages[i].Name);
    tavrel::util::StringSink c, notes, go;
    tavrel::codegen::c::Generate(root, options, c, c);
    tavrel::codegen::go::Generate(root, "v2.2.0", go, notes);
  } catch (const tavrel::util::Failure&) {
  }
  // Two files, split in the middle, so that places in both are rendered.
  tavrel::cli::Loaded loaded = tavrel::cli::LoadText(text, {{"a.tavrel", size / 2}, {"b.tavrel", size - size / 2}});
  std::vector<tavrel::diag::Diagnostic> found = std::move(loaded.errors);
  if (loaded.schema) {
    found = tavrel::cli::Warnings(*loaded.schema);
    for (auto& d : tavrel::cli::CheckReceive("Status, Comand,,", *loaded.schema)) found.push_back(std::move(d));
  }
  for (const auto& d : found) tavrel::diag::Render(d, loaded.map.get(), "tavrel check");
  return 0;
}
