// Nodes and what follows from them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "parser/parser.hpp"
#include "wire/nodemap.hpp"

namespace {

namespace wire = tavrel::wire;

const char* kSchema = R"(
message A 0x1 { a uint8 }
message B 0x2 { b uint8 }
message C 0x3 { c uint8 }
)";

TEST(NodeMap, ReceiversAndTheOneTransmitter) {
  auto schema = tavrel::parser::ParseDefinitions(kSchema);
  wire::NodeMap map(schema, {{"x", {"A", "B"}}, {"y", {"A"}}, {"z", {"A", "C"}}});
  // Every node receives A, so none sends it; B and C each have two nodes
  // that may send them: no transmitter is known for any. Without y, each
  // of B and C has one.
  EXPECT_EQ(map.Receivers(0), (std::vector<std::size_t>{0, 1, 2}));
  EXPECT_EQ(map.Transmitter(0), std::nullopt);
  EXPECT_EQ(map.Receivers(1), (std::vector<std::size_t>{0}));
  EXPECT_EQ(map.Transmitter(1), std::nullopt);
  EXPECT_EQ(map.Receivers(2), (std::vector<std::size_t>{2}));

  wire::NodeMap two(schema, {{"x", {"A", "B"}}, {"z", {"A", "C"}}});
  EXPECT_EQ(two.Transmitter(1), 1u);
  EXPECT_EQ(two.Transmitter(2), 0u);
  EXPECT_EQ(two.Transmitter(0), std::nullopt);

  wire::NodeMap sendOnly(schema, {{"only", {}}});
  EXPECT_EQ(sendOnly.Transmitter(2), 0u);
  EXPECT_TRUE(sendOnly.Receivers(2).empty());
}

}  // namespace
