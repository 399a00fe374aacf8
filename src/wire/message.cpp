/*
 * Files each message's position under its first identifier, in a sourced or a plain map, so that a
 * lookup takes two hash probes at most.
 */
#include "wire/message.hpp"

namespace tavrel::wire {

IdentifierIndex::IdentifierIndex(const std::vector<ast::Message>& messages) {
  for (std::size_t i = 0; i < messages.size(); ++i) {
    const Identifiers ids = IdentifiersOf(messages[i]);
    (ids.sourced ? sourced_ : plain_).emplace(ids.first, i);
  }
}

// Identifier 0x125 masks to 0x120 and finds a message sourced there; a plain message needs the
// whole identifier equal.
std::optional<std::size_t> IdentifierIndex::Find(uint32_t id) const {
  // The dispatcher tries the sourced messages first.
  if (auto it = sourced_.find(id & kSourcedMatch); it != sourced_.end()) return it->second;
  if (auto it = plain_.find(id); it != plain_.end()) return it->second;
  return std::nullopt;
}

}  // namespace tavrel::wire
