#include "wire/nodemap.hpp"

#include <unordered_map>

namespace tavrel::wire {

NodeMap::NodeMap(const ast::Tavrel& schema, std::vector<Node> nodes)
    : nodes_(std::move(nodes)), messages_(schema.Messages.size()) {
  std::unordered_map<std::string_view, std::size_t> byName;
  for (std::size_t i = 0; i < schema.Messages.size(); ++i) {
    byName.emplace(schema.Messages[i].Name, i);
  }
  receives_.assign(nodes_.size() * messages_, false);
  for (std::size_t n = 0; n < nodes_.size(); ++n) {
    for (const std::string& m : nodes_[n].receives) {
      if (auto it = byName.find(m); it != byName.end()) receives_[n * messages_ + it->second] = true;
    }
  }
}

std::vector<std::size_t> NodeMap::Receivers(std::size_t message) const {
  std::vector<std::size_t> out;
  for (std::size_t n = 0; n < nodes_.size(); ++n) {
    if (Receives(n, message)) out.push_back(n);
  }
  return out;
}

std::optional<std::size_t> NodeMap::Transmitter(std::size_t message) const {
  std::optional<std::size_t> found;
  for (std::size_t n = 0; n < nodes_.size(); ++n) {
    if (Receives(n, message)) continue;
    if (found) return std::nullopt;
    found = n;
  }
  return found;
}

}  // namespace tavrel::wire
