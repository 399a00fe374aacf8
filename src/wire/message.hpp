#pragma once
// A message of the schema on the bus: its identifiers, its route, its
// payload with the frame that carries it; and, over a whole schema, which
// message a frame's identifier belongs to. The scalars of a message are in
// scalars.hpp.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <unordered_map>

#include "ast/tavrel.hpp"
#include "wire/frame.hpp"
#include "wire/identifier.hpp"
#include "wire/route.hpp"

namespace tavrel::wire {

inline Identifiers IdentifiersOf(const ast::Message& m) { return {m.MessageID, m.NodeIDinMessageID}; }
inline Route RouteOf(const ast::Message& m) { return RouteOf(m.RouteTag); }

struct MessageWire {
  Identifiers ids;
  Route route;
  Frame frame;
};
// For a message of a checked schema (at most 64 bytes).
inline MessageWire WireOf(const ast::Message& m) { return {IdentifiersOf(m), RouteOf(m), FrameFor(m.Size())}; }

// The message each identifier is dispatched to, by the rule of the
// generated dispatcher (Identifiers::Contains). A checked schema gives
// every identifier to one message at most.
class IdentifierIndex {
 public:
  explicit IdentifierIndex(const std::vector<ast::Message>& messages);
  // The position of the message among `messages`, or none.
  std::optional<std::size_t> Find(uint32_t id) const;

 private:
  std::unordered_map<uint32_t, std::size_t> plain_;    // by identifier
  std::unordered_map<uint32_t, std::size_t> sourced_;  // by first identifier
};

}  // namespace tavrel::wire
