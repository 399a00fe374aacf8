// Whole generated files of realistic schemas, byte for byte against files
// reviewed by eye (support/golden.hpp).
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "codegen/c/generator.hpp"
#include "parser/parser.hpp"
#include "support/files.hpp"
#include "support/golden.hpp"

namespace {

namespace fs = std::filesystem;

const fs::path kDir = fs::path(TAVREL_SOURCE_DIR) / "tests" / "codegen" / "c";

using tavrel::testing::ReadFile;

void CheckGolden(const std::string& actual, const std::string& name) {
  tavrel::testing::CheckGolden(actual, kDir / "golden" / name);
}

struct Case {
  const char* schema;
  std::vector<std::string> receive;
  const char* header;
  const char* source;  // none: the header alone is of interest
};

TEST(CGenGolden, GeneratedFilesOfExampleSchemas) {
  const Case cases[] = {
      // Sourced and plain messages received; the received RIGHT message
      // stays in the routing table.
      {"fleet.tavrel", {"Status", "Command", "Telemetry"}, "fleet.h", "fleet_rx_status_command_telemetry.c"},
      // Only a sourced message received: the switch on message_id has no case.
      {"fleet.tavrel", {"Heartbeat"}, "fleet.h", "fleet_rx_heartbeat.c"},
      // Nothing received; every CAN FD length step; two LEFT messages and no RIGHT one.
      {"lengths.tavrel", {}, "lengths.h", "lengths.c"},
      // Every field variant in declarations, marshal and unmarshal functions.
      {"kinds.tavrel", {"Enums", "Nested", "Arrays"}, "kinds.h", "kinds_rx_enums_nested_arrays.c"},
      // Messages without types; identifiers in lower-case hexadecimal; a
      // sourced message's handler prototype.
      {"prototypes.tavrel", {}, "prototypes.h", nullptr},
      // Enums and structs in definition order, every field declaration.
      {"declarations.tavrel", {}, "declarations.h", nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.header);
    auto schema = tavrel::parser::ParseDefinitions(ReadFile(kDir / "schemas" / c.schema));
    tavrel::util::StringSink source, header;
    const tavrel::codegen::c::Options options{"v2.2.0", c.header, c.receive};
    tavrel::codegen::c::GenerateHeader(schema, options, header);
    tavrel::codegen::c::GenerateSource(schema, options, source);
    CheckGolden(header.str(), c.header);
    if (c.source != nullptr) CheckGolden(source.str(), c.source);
  }
}

}  // namespace
