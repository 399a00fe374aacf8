#pragma once
// CAN FD frames: a frame carries 0 to 8 bytes, or 12, 16, 20, 24, 32, 48 or
// 64; its data length code (DLC) is the index of its length in that list.
#include <array>
#include <cstdint>
#include <string>

namespace tavrel::layout {

inline constexpr std::array<int64_t, 16> kFrameLengths{0, 1, 2, 3, 4, 5, 6, 7, 8, 12, 16, 20, 24, 32, 48, 64};

// The data length code of the shortest frame that holds `payload` bytes
// (0 to 64; anything else is an internal fault).
int DlcCode(int64_t payload);
// That frame's length in bytes.
inline int64_t FrameLength(int64_t payload) { return kFrameLengths[static_cast<std::size_t>(DlcCode(payload))]; }

// The largest standard (11-bit) CAN identifier; anything above travels as
// an extended (29-bit) one.
inline constexpr uint32_t kMaxStandardId = 0x7FF;
inline constexpr uint32_t kMaxExtendedId = 0x1FFFFFFF;

// An identifier as the documents write it: 0x, then upper-case hexadecimal
// digits without leading zeros (0x1ABCDE00, 0x7F).
std::string HexId(uint32_t id);

}  // namespace tavrel::layout
