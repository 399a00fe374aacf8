#pragma once
// CAN FD frames: a frame carries 0 to 8 bytes, or 12, 16, 20, 24, 32, 48 or
// 64; its data length code (DLC) is the index of its length in that list.
// A payload travels in the shortest frame that holds it; the bytes past the
// payload are padding.
#include <array>
#include <cstddef>
#include <cstdint>

namespace tavrel::wire {

inline constexpr std::array<int64_t, 16> kFrameLengths{0, 1, 2, 3, 4, 5, 6, 7, 8, 12, 16, 20, 24, 32, 48, 64};
inline constexpr int64_t kMaxPayload = kFrameLengths.back();

// The data length code of the shortest frame that holds `payload` bytes
// (0 to 64; anything else is an internal fault).
int DlcCode(int64_t payload);
// That frame's length in bytes.
inline int64_t FrameLength(int64_t payload) { return kFrameLengths[static_cast<std::size_t>(DlcCode(payload))]; }

// A payload with its frame.
struct Frame {
  int64_t payload;  // bytes the message's fields take
  int64_t length;   // bytes of the frame that carries them
  int dlc;
};
inline Frame FrameFor(int64_t payload) { return {payload, FrameLength(payload), DlcCode(payload)}; }

}  // namespace tavrel::wire
