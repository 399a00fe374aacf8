#pragma once
// The round-trip test's own model of a message on the wire, kept apart from
// the generator: which scalars a message carries at which offsets, a fill
// pattern for them, the frame bytes that pattern must produce, the line a
// receiving handler must print, and the C++ harness that fills, sends and
// prints records of a generated node.
#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "ast/tavrel.hpp"

namespace cgen_test {

// One scalar of a message as it travels.
struct Scalar {
  std::string path;      // member access from the record: a, p.x, q[1].y
  std::string word;      // base-type word on the wire
  int offset = 0;        // byte offset in the payload
  int size = 0;          // bytes on the wire
  std::string enumName;  // the C enum type of an enum field, else empty
  std::vector<int64_t> enumValues;
};

std::vector<Scalar> Scalars(const tavrel::ast::Message& m);
int PayloadSize(const tavrel::ast::Message& m);

// A message filled with the test pattern (depends on `salt`).
struct Sample {
  std::vector<uint8_t> payload;          // the bytes the wire must carry
  std::vector<std::string> assignments;  // C++ statements filling record `m`
  std::string fields;                    // " path=value" for every scalar, in order
  std::vector<uint8_t> boolsAsTwo;       // payload with every true bool byte 2
};
Sample MakeSample(const tavrel::ast::Message& m, int salt);

// The line `node send` prints for a message: id, data length code as the
// HAL stub defines it, routing mask, 64 data bytes (0xa5 beyond the payload).
std::string FrameLine(uint32_t id, int payloadSize, unsigned mask, const std::vector<uint8_t>& payload);

// The harness source of a node: harness_send_all() for every message not
// received, a printing handler for every received one.
std::string HarnessSource(const std::vector<tavrel::ast::Message>& messages, const std::set<std::string>& receive);

}  // namespace cgen_test
