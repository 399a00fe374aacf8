// Identifiers of messages, as the dispatcher and the schema checks use
// them, and route tags.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "parser/parser.hpp"
#include "wire/identifier.hpp"
#include "wire/message.hpp"
#include "wire/route.hpp"

namespace {

namespace wire = tavrel::wire;

// A sourced message owns the 16 identifiers that share all but the low four bits with its first
// one, so last() for 0x1FFFFFF0 is 0x1FFFFFFF. The rows sit on both sides of two limits: 0x7FF is
// the highest standard identifier and 0x1FFFFFFF the highest that 29 bits hold. extended() stays
// true past the second limit, so it cannot stand in for fits29().
TEST(Identifiers, OfPlainAndSourcedMessages) {
  const struct {
    wire::Identifiers ids;
    uint32_t last;
    bool extended, fits29;
  } cases[] = {
      {{0x120, false}, 0x120, false, true},
      {{0x7F0, true}, 0x7FF, false, true},  // its last identifier is still standard
      {{0x800, false}, 0x800, true, true},
      {{0x1FFFFFF0, true}, 0x1FFFFFFF, true, true},
      {{0x1FFFFFFF, false}, 0x1FFFFFFF, true, true},
      {{0x20000000, false}, 0x20000000, true, false},
      {{0x20000000, true}, 0x2000000F, true, false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(c.ids.last(), c.last) << wire::HexId(c.ids.first);
    EXPECT_EQ(c.ids.extended(), c.extended) << wire::HexId(c.ids.first);
    EXPECT_EQ(c.ids.fits29(), c.fits29) << wire::HexId(c.ids.first);
    EXPECT_EQ(c.ids.count(), c.ids.sourced ? 16 : 1);
  }
}

TEST(Identifiers, WhatTheDispatcherTakesForAMessage) {
  const wire::Identifiers sourced{0x120, true}, plain{0x120, false};
  for (uint32_t id : {0x120u, 0x125u, 0x12Fu}) {
    EXPECT_TRUE(sourced.Contains(id)) << std::hex << id;
    EXPECT_EQ(wire::Identifiers::SourceOf(id), static_cast<int>(id & 0xF));
  }
  // 0xE0000125 cut to 29 bits is 0x125, which lies in the block 0x120 to 0x12F.
  EXPECT_TRUE(sourced.Contains(0xE0000125));  // bits above 29 are not compared
  EXPECT_FALSE(sourced.Contains(0x130));
  EXPECT_FALSE(sourced.Contains(0x110));
  EXPECT_TRUE(plain.Contains(0x120));
  EXPECT_FALSE(plain.Contains(0x121));
  EXPECT_EQ(sourced.ForSource(9), 0x129u);
  // A sourced message past 29 bits is never dispatched: its identifier
  // keeps bit 29, which the dispatcher masks off every frame.
  EXPECT_FALSE((wire::Identifiers{0x20000000, true}.Contains(0x20000003)));
  // Two messages clash when either is sourced and their blocks agree.
  EXPECT_EQ(wire::BlockOf(0x12F), wire::BlockOf(0x120));
  EXPECT_NE(wire::BlockOf(0x130), wire::BlockOf(0x120));
}

TEST(Identifiers, InHexadecimal) {
  EXPECT_EQ(wire::HexId(0), "0x0");
  EXPECT_EQ(wire::HexId(0x7F), "0x7F");
  EXPECT_EQ(wire::HexId(0x1ABCDE00), "0x1ABCDE00");
  EXPECT_EQ(wire::HexId(0xFFFFFFFF), "0xFFFFFFFF");
  EXPECT_EQ(wire::LowerHexId(0x1ABCDE0F), "0x1abcde0f");
  EXPECT_EQ(wire::LowerHexId(0), "0x0");
}

TEST(Identifiers, TheMessageOfAFrame) {
  const auto schema = tavrel::parser::ParseDefinitions(R"(
message Plain 0x100 { a uint8 }
message Sourced 0x12s { b uint8 } 
message Next 0x130 { c uint8 } RIGHT
)");
  // Find gives a position in schema.Messages. 0x12s in the schema is a sourced message whose first
  // identifier is 0x120, so 0x12A finds position 1. Unlike Contains, Find compares the high bits
  // too: 0x80000100 finds nothing although its low 29 bits are 0x100.
  const wire::IdentifierIndex index(schema.Messages);
  const struct {
    uint32_t id;
    std::optional<std::size_t> want;
  } cases[] = {{0x100, 0}, {0x101, std::nullopt}, {0x120, 1}, {0x12A, 1}, {0x130, 2}, {0x131, std::nullopt},
               {0x80000100, std::nullopt}};
  for (const auto& c : cases) EXPECT_EQ(index.Find(c.id), c.want) << std::hex << c.id;

  // The tag after the closing brace sets the route, and a message without one gets kEveryBus. The
  // payload of one byte is the single uint8 field.
  const wire::MessageWire next = wire::WireOf(schema.Messages[2]);
  EXPECT_EQ(next.route, wire::Route::kRight);
  EXPECT_EQ(next.frame.payload, 1);
  EXPECT_EQ(wire::WireOf(schema.Messages[0]).route, wire::Route::kEveryBus);
}

TEST(Routes, TagsAsWritten) {
  EXPECT_EQ(wire::FindRouteTag("LEFT"), wire::Route::kLeft);
  EXPECT_EQ(wire::FindRouteTag("RIGHT"), wire::Route::kRight);
  EXPECT_EQ(wire::FindRouteTag("left"), std::nullopt);  // tags are upper case
  EXPECT_EQ(wire::FindRouteTag(""), std::nullopt);
  EXPECT_EQ(wire::Row(wire::Route::kLeft).bus, "left");
  // FindRouteTag reports an unknown tag as nullopt, while RouteOf ends the process, so a caller of
  // RouteOf must already know that the tag exists.
  EXPECT_DEATH(wire::RouteOf("MIDDLE"), "Unknown RoutTag");
}

}  // namespace
