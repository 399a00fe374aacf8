/*
 * Turns the nodes' name lists into two node-by-message bit matrices, which the queries read. The
 * constructor resolves names through a temporary map and fills a node's receive row before its
 * send row, which comes from the declared list or is the complement of the receive row. Receivers,
 * Senders and Transmitter scan one message's column in node order.
 */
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
  sends_.assign(nodes_.size() * messages_, false);
  auto mark = [&](std::vector<bool>& matrix, std::size_t n, const std::vector<std::string>& names) {
    for (const std::string& m : names) {
      if (auto it = byName.find(m); it != byName.end()) matrix[n * messages_ + it->second] = true;
    }
  };
  for (std::size_t n = 0; n < nodes_.size(); ++n) {
    mark(receives_, n, nodes_[n].receives);
    if (nodes_[n].sends) {
      // One declaring node is enough to set this for the whole map.
      declared_ = true;
      mark(sends_, n, *nodes_[n].sends);
    } else {
      // Reads the node's receive row, so that row must be complete by now.
      for (std::size_t m = 0; m < messages_; ++m) sends_[n * messages_ + m] = !receives_[n * messages_ + m];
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

std::vector<std::size_t> NodeMap::Senders(std::size_t message) const {
  std::vector<std::size_t> out;
  for (std::size_t n = 0; n < nodes_.size(); ++n) {
    if (Sends(n, message)) out.push_back(n);
  }
  return out;
}

std::optional<std::size_t> NodeMap::Transmitter(std::size_t message) const {
  std::optional<std::size_t> found;
  for (std::size_t n = 0; n < nodes_.size(); ++n) {
    if (!Sends(n, message)) continue;
    // A second sender ends the search with none, the same answer as no sender.
    if (found) return std::nullopt;
    found = n;
  }
  return found;
}

}  // namespace tavrel::wire
