// -node values and what follows from them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "layout/nodemap.hpp"
#include "parser/parser.hpp"
#include "util/failure.hpp"

namespace {

namespace layout = tavrel::layout;

// Results below are indices: messages count in schema order (A 0, B 1, C 2), nodes in the order
// they are passed.
const char* kSchema = R"(
message A 0x1 { a uint8 }
message B 0x2 { b uint8 }
message C 0x3 { c uint8 }
)";

TEST(NodeMap, ReceiversAndTheOneTransmitter) {
  auto schema = tavrel::parser::ParseDefinitions(kSchema);
  layout::NodeMap map(schema, {layout::ParseNode("x=A,B"), layout::ParseNode("y=A"), layout::ParseNode("z=A,C")});
  // Every node receives A, so none sends it; B and C each have two nodes
  // that may send them: no transmitter is known for any. Without y, each
  // of B and C has one.
  EXPECT_EQ(map.Receivers(0), (std::vector<std::size_t>{0, 1, 2}));
  EXPECT_EQ(map.Transmitter(0), std::nullopt);
  EXPECT_EQ(map.Receivers(1), (std::vector<std::size_t>{0}));
  EXPECT_EQ(map.Transmitter(1), std::nullopt);
  EXPECT_EQ(map.Receivers(2), (std::vector<std::size_t>{2}));

  layout::NodeMap two(schema, {layout::ParseNode("x=A,B"), layout::ParseNode("z=A,C")});
  // A node that receives a message is not taken as its sender. x receives B, which leaves z, node
  // 1; z receives C, which leaves x, node 0. Both receive A, so it has no transmitter.
  EXPECT_EQ(two.Transmitter(1), 1u);
  EXPECT_EQ(two.Transmitter(2), 0u);
  EXPECT_EQ(two.Transmitter(0), std::nullopt);

  // An empty list after the equals sign is valid: the node receives nothing and, being alone, is
  // the transmitter of every message.
  layout::NodeMap sendOnly(schema, {layout::ParseNode("only=")});
  EXPECT_EQ(sendOnly.Transmitter(2), 0u);
  EXPECT_TRUE(sendOnly.Receivers(2).empty());
}

TEST(NodeMap, RefusedValues) {
  auto schema = tavrel::parser::ParseDefinitions(kSchema);
  // The lower-case a is refused although A exists, so message names are matched by case.
  const std::pair<std::vector<std::string>, std::string> cases[] = {
      {{"sensor"}, "want NAME=MESSAGE,MESSAGE,..."},
      {{"=A"}, "want NAME=MESSAGE,MESSAGE,..."},
      {{"s=A,,B"}, "the list holds an empty name (two commas in a row, or a comma at its start or end)"},
      {{"s=A,"}, "the list holds an empty name (two commas in a row, or a comma at its start or end)"},
      {{"s=A,D"}, "-node s: no message D is defined"},
      {{"s=a"}, "-node s: no message a is defined"},
      {{"s=A", "s=B"}, "-node s is given twice"},
  };
  for (const auto& [values, want] : cases) {
    // Parsing the values and building the map are both inside the try, since a bad value may be
    // refused at either step. The map itself is a temporary; only its construction matters.
    try {
      std::vector<layout::Node> nodes;
      for (const std::string& v : values) nodes.push_back(layout::ParseNode(v));
      layout::NodeMap(schema, nodes);
      ADD_FAILURE() << values[0] << ": accepted";
    } catch (const tavrel::util::Failure& f) {
      EXPECT_EQ(f.what(), want);
    }
  }
}

}  // namespace
