#include <gtest/gtest.h>

#include "wire/frame.hpp"

namespace {

namespace wire = tavrel::wire;

TEST(Frame, ShortestFrameForEveryPayload) {
  // {payload, code, frame length}: each step of CAN FD and the sizes around it.
  const int64_t cases[][3] = {{0, 0, 0},   {1, 1, 1},   {8, 8, 8},    {9, 9, 12},   {12, 9, 12},
                              {13, 10, 16}, {17, 11, 20}, {21, 12, 24}, {24, 12, 24}, {25, 13, 32},
                              {33, 14, 48}, {48, 14, 48}, {49, 15, 64}, {64, 15, 64}};
  for (const auto& c : cases) {
    EXPECT_EQ(wire::DlcCode(c[0]), c[1]) << c[0];
    EXPECT_EQ(wire::FrameLength(c[0]), c[2]) << c[0];
  }
  EXPECT_DEATH(wire::DlcCode(65), "payload of 65 bytes fits no CAN FD frame");
}

}  // namespace
