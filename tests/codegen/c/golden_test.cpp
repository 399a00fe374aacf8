// Whole generated files of realistic schemas, byte for byte against files
// reviewed by eye. To rewrite them after a deliberate change, run with
// CGEN_UPDATE_GOLDEN=1 and review the diff.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "codegen/c/generator.hpp"
#include "parser/parser.hpp"
#include "support/files.hpp"

namespace {

namespace fs = std::filesystem;

const fs::path kDir = fs::path(TAVREL_SOURCE_DIR) / "tests" / "codegen" / "c";

using tavrel::testing::ReadFile;
using tavrel::testing::WriteFile;

void CheckGolden(const std::string& actual, const std::string& name) {
  fs::path file = kDir / "golden" / name;
  if (std::getenv("CGEN_UPDATE_GOLDEN") != nullptr) {
    WriteFile(file, actual);
    ADD_FAILURE() << "rewrote " << file << ": review it";
    return;
  }
  EXPECT_EQ(actual, ReadFile(file)) << name;
}

struct Case {
  const char* schema;
  std::vector<std::string> receive;
  const char* header;
  const char* source;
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
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.source);
    auto schema = tavrel::parser::ParseDefinitions(ReadFile(kDir / "schemas" / c.schema));
    tavrel::util::StringSink source, header;
    const tavrel::codegen::c::Options options{"v2.2.0", c.header, c.receive};
    tavrel::codegen::c::GenerateHeader(schema, options, header);
    tavrel::codegen::c::GenerateSource(schema, options, source);
    CheckGolden(header.str(), c.header);
    CheckGolden(source.str(), c.source);
  }
}

}  // namespace
