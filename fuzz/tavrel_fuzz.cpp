// Feeds arbitrary bytes through lexer, parser, schema checks and both
// generators.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "codegen/c/generator.hpp"
#include "codegen/go/generator.hpp"
#include "parser/parser.hpp"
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
  return 0;
}
