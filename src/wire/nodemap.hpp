#pragma once
// The nodes of a network as the bus documents see them: each node is named
// with the messages it receives (the -receive list of its tavrelgen run),
// and may send every other message, as its generated code can. From that
// follow each message's receivers and, when only one node can send it,
// its transmitter. How a node is written on a command line is the
// command's business (tavrel's -node).
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "ast/tavrel.hpp"

namespace tavrel::wire {

struct Node {
  std::string name;
  std::vector<std::string> receives;  // message names
};

class NodeMap {
 public:
  NodeMap() = default;
  // A name in a list that is no message of the schema is left out: the
  // command that reads the nodes refuses it first (tavrel's -node check).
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

}  // namespace tavrel::wire
