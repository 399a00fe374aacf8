/*
 * Checks which CAN FD length code and frame length a payload size gets, rounding up to the next
 * size that exists, and how identifiers are written in hexadecimal.
 */
#include <gtest/gtest.h>

#include "layout/frame.hpp"

namespace {

namespace layout = tavrel::layout;

TEST(Frame, ShortestFrameForEveryPayload) {
  // {payload, code, frame length}: each step of CAN FD and the sizes around it.
  const int64_t cases[][3] = {{0, 0, 0},   {1, 1, 1},   {8, 8, 8},    {9, 9, 12},   {12, 9, 12},
                              {13, 10, 16}, {17, 11, 20}, {21, 12, 24}, {24, 12, 24}, {25, 13, 32},
                              {33, 14, 48}, {48, 14, 48}, {49, 15, 64}, {64, 15, 64}};
  for (const auto& c : cases) {
    EXPECT_EQ(layout::DlcCode(c[0]), c[1]) << c[0];
    EXPECT_EQ(layout::FrameLength(c[0]), c[2]) << c[0];
  }
  // 65 is the first size past the largest frame. EXPECT_DEATH runs the call in a child process, so
  // this one survives.
  EXPECT_DEATH(layout::DlcCode(65), "payload of 65 bytes fits no CAN FD frame");
}

TEST(Frame, IdentifiersInHexadecimal) {
  EXPECT_EQ(layout::HexId(0), "0x0");
  EXPECT_EQ(layout::HexId(0x7F), "0x7F");
  EXPECT_EQ(layout::HexId(0x1ABCDE00), "0x1ABCDE00");
  EXPECT_EQ(layout::HexId(0xFFFFFFFF), "0xFFFFFFFF");
}

}  // namespace
