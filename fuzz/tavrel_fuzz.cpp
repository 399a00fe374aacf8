// Feeds arbitrary bytes through lexer, parser, schema checks and both
// generators, and through tavrel check: its explanation of a failed parse,
// its warnings, and their rendering on the source lines. Besides crashes
// and sanitizer reports it stops where the Go generator and the raw text it
// falls back on disagree: the file written directly must equal the raw text
// laid out, and a refused file must be empty with the same fault reported
// after the same notes.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "scratch.hpp"
#include "codegen/c/generator.hpp"
#include "codegen/go/generator.hpp"
#include "codegen/go/golayout.hpp"
#include "codegen/go/rawtext.hpp"
#include "diag/render.hpp"
#include "parser/parser.hpp"
#include "tavrel/loader.hpp"
#include "tavrel/receive.hpp"
#include "tavrel/warnings.hpp"
#include "util/failure.hpp"
#include "util/sink.hpp"

namespace {

using tavrel::fuzz::Require;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace tavrel;
  const std::string text(reinterpret_cast<const char*>(data), size);
  try {
    const auto root = parser::ParseDefinitions(text);
    codegen::c::Options options{"v2.2.0", "x.h", {}};
    for (std::size_t i = 0; i < root.Messages.size(); i += 2) options.receive.push_back(root.Messages[i].Name);
    util::StringSink c, notes, go;
    codegen::c::GenerateHeader(root, options, c);
    codegen::c::GenerateSource(root, options, c);
    const codegen::Findings goFound = codegen::go::Generate(root, {"v2.2.0", &notes}, go);
    const bool formatted = goFound.empty();

    util::StringSink rawNotes;
    const auto laidOut = codegen::go::Layout(codegen::go::RawText(root, "v2.2.0", rawNotes));
    if (const auto* fault = std::get_if<codegen::go::LayoutFault>(&laidOut)) {
      Require(!formatted && go.str().empty());
      Require(notes.str() == rawNotes.str());
      Require(goFound.size() == 1 && goFound[0].text == "Error when formatting " + fault->Text());
    } else {
      Require(formatted && go.str() == std::get<std::string>(laidOut));
      Require(notes.str() == rawNotes.str());
    }
  } catch (const util::Failure&) {
  }
  // Two files, split in the middle, so that places in both are rendered.
  cli::Loaded loaded = cli::LoadText(text, {{"a.tavrel", size / 2}, {"b.tavrel", size - size / 2}});
  std::vector<diag::Diagnostic> found = std::move(loaded.errors);
  if (loaded.schema) {
    found = cli::Warnings(*loaded.schema);
    for (auto& d : cli::CheckReceive("Status, Comand,,", *loaded.schema)) found.push_back(std::move(d));
  }
  for (const auto& d : found) diag::Render(d, loaded.map.get(), "tavrel check");
  return 0;
}
