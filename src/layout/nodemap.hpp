#pragma once
// The nodes of a network as the bus documents see them: each node is named
// with the messages it receives (the -receive list of its tavrelgen run),
// and may send every other message, as its generated code can. From that
// follow each message's receivers and, when only one node can send it,
// its transmitter.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "ast/tavrel.hpp"

namespace tavrel::layout {

struct Node {
  std::string name;
  std::vector<std::string> receives;  // message names
};

// One -node value, NAME=MSG,MSG,... (the list may be empty: a node that
// only sends). Throws util::Failure for a value of another shape, saying
// what is wrong with it ("want NAME=MESSAGE,MESSAGE,...").
Node ParseNode(std::string_view value);

class NodeMap {
 public:
  NodeMap() = default;
  // Throws util::Failure for a node named twice or a message name the
  // schema does not define.
  NodeMap(const ast::Tavrel& schema, std::vector<Node> nodes);

  const std::vector<Node>& nodes() const { return nodes_; }
  bool empty() const { return nodes_.empty(); }
  // Whether node `node` receives message `message` (indexes into nodes()
  // and the schema's Messages).
  bool Receives(std::size_t node, std::size_t message) const {
    return receives_[node * messages_ + message];
  }
  // The nodes that receive message `message`, in the order given.
  std::vector<std::size_t> Receivers(std::size_t message) const;
  // The one node that can send message `message`: the only node that
  // does not receive it. None when no node or several can.
  std::optional<std::size_t> Transmitter(std::size_t message) const;

 private:
  std::vector<Node> nodes_;
  std::size_t messages_ = 0;
  std::vector<bool> receives_;  // node-major
};

}  // namespace tavrel::layout
