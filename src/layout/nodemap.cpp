/*
 * Parses -node values and answers who receives or sends a message. ParseNode checks only the shape
 * of a value; the NodeMap constructor checks the names and fills receives_, a table with one row
 * per node. Receivers and Transmitter each scan one message's column of it.
 */
#include "layout/nodemap.hpp"

#include <unordered_map>
#include <unordered_set>

#include "util/failure.hpp"

namespace tavrel::layout {

namespace {

// Keeps empty parts, so that ParseNode can reject them: "a,,b" gives three. An empty list gives no
// parts, which is how NAME= passes.
std::vector<std::string> SplitAtCommas(std::string_view list) {
  std::vector<std::string> out;
  if (list.empty()) {
    return out;
  }
  std::size_t start = 0;
  while (true) {
    std::size_t comma = list.find(',', start);
    out.emplace_back(list.substr(start, comma == std::string_view::npos ? std::string_view::npos : comma - start));
    if (comma == std::string_view::npos) {
      return out;
    }
    start = comma + 1;
  }
}

}  // namespace

Node ParseNode(std::string_view value) {
  std::size_t eq = value.find('=');
  if (eq == std::string_view::npos || eq == 0) {
    throw util::Failure("want NAME=MESSAGE,MESSAGE,...");
  }
  Node node{std::string(value.substr(0, eq)), SplitAtCommas(value.substr(eq + 1))};
  for (const std::string& m : node.receives) {
    if (m.empty()) {
      throw util::Failure("the list holds an empty name (two commas in a row, or a comma at its start or end)");
    }
  }
  return node;
}

// The views in byName and seen point into the schema and nodes_, so neither may change while the
// constructor runs.
NodeMap::NodeMap(const ast::Tavrel& schema, std::vector<Node> nodes)
    : nodes_(std::move(nodes)), messages_(schema.Messages.size()) {
  std::unordered_map<std::string_view, std::size_t> byName;
  for (std::size_t i = 0; i < schema.Messages.size(); ++i) {
    byName.emplace(schema.Messages[i].Name, i);
  }
  // With 3 messages, node 1 and message 2 share slot 1 * 3 + 2 = 5.
  receives_.assign(nodes_.size() * messages_, false);
  std::unordered_set<std::string_view> seen;
  for (std::size_t n = 0; n < nodes_.size(); ++n) {
    const Node& node = nodes_[n];
    if (!seen.insert(node.name).second) {
      throw util::Failure("-node " + node.name + " is given twice");
    }
    for (const std::string& m : node.receives) {
      auto it = byName.find(m);
      if (it == byName.end()) {
        throw util::Failure("-node " + node.name + ": no message " + m + " is defined");
      }
      // A message listed twice for one node just sets the same slot again.
      receives_[n * messages_ + it->second] = true;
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
    // A second node that does not receive the message could send it too, so there is no single
    // transmitter.
    if (found) return std::nullopt;
    found = n;
  }
  return found;
}

}  // namespace tavrel::layout
