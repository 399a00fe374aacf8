#pragma once
// CAN identifiers as the definitions give them to messages. A message
// written with a trailing s is sourced: the sending node's number (0 to
// 15) goes in the lowest four bits, so the message owns the sixteen
// identifiers that agree with its own in the bits kSourcedMatch. The
// generated dispatcher recognises a frame by exactly the rule of
// Identifiers::Contains, and the schema refuses two messages whose
// identifiers overlap so (BlockOf).
#include <cstdint>
#include <optional>
#include <string>

namespace tavrel::wire {

// The largest standard (11-bit) CAN identifier; anything above travels as
// an extended (29-bit) one, up to kMaxExtendedId. tavrelgen accepts
// identifiers up to 0x7FFFFFFF: those past 29 bits reach no bus.
inline constexpr uint32_t kMaxStandardId = 0x7FF;
inline constexpr uint32_t kMaxExtendedId = 0x1FFFFFFF;
// The bits of a sourced identifier that carry the sending node's number,
// and the bits the dispatcher compares.
inline constexpr uint32_t kSourceBits = 0xF;
inline constexpr uint32_t kSourcedMatch = kMaxExtendedId & ~kSourceBits;
inline constexpr int kSources = 16;

// The key under which two identifiers clash when either message is
// sourced: equal keys, equal dispatch.
constexpr uint32_t BlockOf(uint32_t id) { return id & kSourcedMatch; }

// The identifiers of one message.
struct Identifiers {
  uint32_t first = 0;    // the message's identifier (a sourced one's low digit is 0)
  bool sourced = false;

  // The last of a sourced message's sixteen identifiers, or `first`.
  constexpr uint32_t last() const { return sourced ? first | kSourceBits : first; }
  constexpr int count() const { return sourced ? kSources : 1; }
  // Sent with an extended (29-bit) identifier.
  constexpr bool extended() const { return first > kMaxStandardId; }
  // Every identifier fits 29 bits, so a bus can carry the message.
  constexpr bool fits29() const { return last() <= kMaxExtendedId; }
  // The identifier node `source` (0 to 15) sends a sourced message with.
  constexpr uint32_t ForSource(int source) const { return first | static_cast<uint32_t>(source); }
  // Whether the generated dispatcher takes a frame of identifier `id` for
  // this message.
  constexpr bool Contains(uint32_t id) const { return sourced ? (id & kSourcedMatch) == first : id == first; }
  // The sending node's number in `id`, for a sourced message that contains it.
  static constexpr int SourceOf(uint32_t id) { return static_cast<int>(id & kSourceBits); }
};

// An identifier as the documents write it: 0x, then upper-case hexadecimal
// digits without leading zeros (0x1ABCDE00, 0x7F).
std::string HexId(uint64_t id);
// As the generated header and tavrel's diagnostics write it: lower case
// (0x1abcde00, 0x7f).
std::string LowerHexId(uint64_t id);

}  // namespace tavrel::wire
