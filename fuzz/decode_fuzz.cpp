// tavrel decode's line reader and decoder on lines taken from the bytes
// (split at newlines), against one schema with every field kind, sourced
// and extended identifiers. Besides crashes and sanitizer reports, it stops
// where a line breaks the decoder's promises:
// - every line is passed through, decoded or reported: text output is the
//   line alone (passed, or failed with a reason) or the line, two spaces
//   and one line of decoding; JSON output is nothing or one object line;
// - a failed line says why;
// - a frame read from a line, written as cansend takes it, reads back as
//   the same frame.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "scratch.hpp"
#include "bus/canline.hpp"
#include "bus/decoder.hpp"
#include "parser/parser.hpp"

namespace {

using tavrel::fuzz::Require;

const char* const kSchema = R"(
struct P {
  x int16
  y int8
}
enum Mode uint8 {
  Off 0
  On 1
  Hot 0x7F
}
message Small 0x123 {
  a uint8
  b bool
}
message Every 0x20s {
  m enum Mode
  i int32
  p struct P
  q [2] uint16
  r [2] struct P
  ok bool
  u uint32
}
message Far 0x1ABCDE00 {
  v uint16
}
message FarSourced 0x1ABCDE1s {
  w int8
}
message Empty 0x7FF {
  none [0] uint8
}
)";

using tavrel::bus::DecodeFormat;
using tavrel::bus::LineOutcome;

void CheckLine(const tavrel::bus::Decoder& text, const tavrel::bus::Decoder& json, std::string_view line) {
  std::string out;
  const tavrel::bus::LineResult t = text.Line(line, out);
  Require(out.size() > line.size() && out.compare(0, line.size(), line) == 0 && out.back() == '\n');
  const std::string_view after = std::string_view(out).substr(line.size());
  const bool alone = after == "\n";
  if (t.outcome == LineOutcome::kPassed) Require(alone && t.error.empty());
  if (t.outcome == LineOutcome::kDecoded) Require(!alone && after.starts_with("  ") && t.error.empty());
  if (t.outcome == LineOutcome::kFailed) Require(!t.error.empty());
  Require(after.find('\n') == after.size() - 1);

  out.clear();
  const tavrel::bus::LineResult j = json.Line(line, out);
  Require(j.outcome == t.outcome);
  if (alone) {
    Require(out.empty());
  } else {
    Require(out.size() > 3 && out.front() == '{' && out.ends_with("}\n"));
    for (std::size_t i = 0; i + 1 < out.size(); ++i) Require(static_cast<unsigned char>(out[i]) >= 0x20);
  }

  const tavrel::bus::CanLine parsed = tavrel::bus::ParseLine(line);
  if (parsed.kind == tavrel::bus::LineKind::kFrame) {
    const std::string frame = tavrel::bus::FrameText(parsed.frame);
    const tavrel::bus::CanLine back = tavrel::bus::ParseLine(frame);
    Require(back.kind == tavrel::bus::LineKind::kFrame && tavrel::bus::FrameText(back.frame) == frame);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  static const tavrel::ast::Tavrel schema = tavrel::parser::ParseDefinitions(kSchema);
  static const tavrel::bus::Decoder text(schema, DecodeFormat::kText), json(schema, DecodeFormat::kJson);
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  for (std::size_t start = 0; start <= input.size();) {
    std::size_t end = input.find('\n', start);
    if (end == std::string_view::npos) end = input.size();
    CheckLine(text, json, input.substr(start, end - start));
    start = end + 1;
  }
  return 0;
}
