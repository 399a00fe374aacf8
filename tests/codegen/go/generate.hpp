#pragma once
// The Go generator over a test schema (support/schema.hpp), built straight
// into the model's records so that names the definition language would
// not let through (Go keywords such as struct, for one) reach it.
#include <string>

#include "codegen/go/generator.hpp"
#include "support/schema.hpp"
#include "util/sink.hpp"

namespace gogen_test {

using namespace tavrel;
using namespace tavrel::testing;

// The shipped example, examples/example.tavrel; GoFile.Example and
// GoFile.ExampleDefinitionFileThroughTheParser pin that both give one text.
inline const Schema kExample = {
    Struct("Point", {{"x", "int16"}, {"y", "int16"}}),
    Enum("Mode"),
    Msg("Status", "0x100",
        {EnumField("mode", "Mode"), Base("temperature", "int16"), StructArray("corners", "2", "Point"),
         Array("flags", "3", "bool")}),
    Msg("Heartbeat", "0x101", {Base("uptime", "uint32"), Base("healthy", "bool")}),
    Msg("Command", "0x102", {StructField("target", "Point"), Base("speed", "uint16")}),
};

// The generator's results for a schema.
struct Output {
  bool ok;  // no findings
  std::string go;
  std::string notes;
};

inline Output Generate(const Schema& s) {
  util::StringSink go, notes;
  const codegen::Findings found = codegen::go::Generate(Records(s), {"v2.2.0", &notes}, go);
  std::string said = notes.str();
  for (const diag::Diagnostic& d : found) said += d.text + "\n";  // as tavrelgen says them
  return {found.empty(), go.str(), said};
}

}  // namespace gogen_test
