#pragma once
// Lines of can-utils' tools, one frame each, read as they are written:
//
//   log format (candump -l, -L; canplayer)   (1613656104.501098) can0 123#DEADBEEF
//                                            (1613656104.501098) can0 12345678##1DEADBEEF R
//   screen format (candump)                  (1613656104.501098)  can0  123   [4]  DE AD BE EF
//   bare frames (cansend)                    123##1DEADBEEF
//
// Identifiers have 3 hexadecimal digits (standard) or 8 (extended; an
// error frame sets bit 29, CAN_ERR_FLAG). A classic frame carries up to 8
// bytes, a CAN FD frame (## and a flags nibble; two-digit [NN] on screen)
// up to 64. A remote frame is #R with an optional length digit, or
// "remote request" on screen. Screen timestamps are those of candump -t:
// (seconds.micros) for a, d and z, (YYYY-MM-DD HH:MM:SS.micros) for A.
//
// A line whose shape is one of these but whose digits are wrong is
// malformed (with the reason); a line of no such shape is other text.
#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace tavrel::bus {

// The CAN FD flags of the log format's nibble.
inline constexpr uint8_t kFlagBrs = 0x1;  // bit rate switch
inline constexpr uint8_t kFlagEsi = 0x2;  // error state indicator
// The error flag in an error frame's identifier, as can-utils writes it.
inline constexpr uint32_t kErrorFlag = 0x20000000;

struct CanFrame {
  uint32_t id = 0;         // without flags; an error frame's error class bits
  bool extended = false;   // written with 8 digits
  bool fd = false;         // CAN FD
  bool remote = false;     // a remote request: no data, `length` requested
  bool error = false;      // an error frame
  uint8_t flags = 0;       // CAN FD flags (kFlagBrs, kFlagEsi)
  uint8_t length = 0;      // data bytes (0 to 8 classic, 0 to 64 CAN FD)
  std::array<uint8_t, 64> data{};

  std::span<const uint8_t> bytes() const { return {data.data(), remote ? 0u : length}; }
};

enum class LineKind : uint8_t {
  kOther,      // no frame: passed through
  kFrame,      // a frame
  kMalformed,  // the shape of a frame with wrong digits or lengths
};

struct CanLine {
  LineKind kind = LineKind::kOther;
  std::string_view timestamp;  // inside the parentheses, as written; empty for none
  bool dated = false;          // candump -tA: YYYY-MM-DD HH:MM:SS.micros
  std::string_view interface;  // empty for a bare frame
  CanFrame frame;
  const char* fault = "";      // why a malformed line is
};

// Reads one line (without its newline; a trailing carriage return is
// ignored). The views point into `line`.
CanLine ParseLine(std::string_view line);

// The timestamp as a JSON number: the seconds without leading zeros
// ("000.000123" is 0.000123); a dated one as the seconds since the epoch
// in the local time zone, as candump wrote it. Empty when there is none
// or the date is no time.
std::string TimestampNumber(const CanLine& line);

// A frame as cansend takes it and candump -L writes it: 123#DEADBEEF,
// 12345678##1DEADBEEF, 123#R.
std::string FrameText(const CanFrame& frame);
// A candump -L line: "(TIMESTAMP) INTERFACE FRAME".
std::string LogLine(const CanFrame& frame, std::string_view timestamp, std::string_view interface);

}  // namespace tavrel::bus
