#pragma once
// The nodes of a network as the bus documents see them: each node is named
// with the messages it receives (the -receive list of its tavrelgen run)
// and either the messages it sends, as a network file declares them, or,
// without that, every other message, as its generated code can. From that
// follow each message's receivers, its senders and, when only one node
// sends it, its transmitter. How nodes are written is the command's
// business (tavrel's -node, src/network's files).
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "ast/tavrel.hpp"

namespace tavrel::wire {

struct Node {
  // Positional, with what a network file declares last and optional.
  Node(std::string name, std::vector<std::string> receives, std::optional<std::vector<std::string>> sends = {},
       std::optional<int> number = {})
      : name(std::move(name)), receives(std::move(receives)), sends(std::move(sends)), number(number) {}

  std::string name;
  std::vector<std::string> receives;  // message names
  // Declared by a network file: the messages it sends, and its node number
  // (0 to 15, the low four bits of a sourced message it sends).
  std::optional<std::vector<std::string>> sends;
  std::optional<int> number;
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
  // Whether node `node` sends (or, undeclared, may send) message `message`.
  bool Sends(std::size_t node, std::size_t message) const { return sends_[node * messages_ + message]; }
  // Whether the nodes declare what they send (a network file), rather than
  // being taken to send whatever they do not receive.
  bool declared() const { return declared_; }
  // The nodes that receive message `message`, in the order given.
  std::vector<std::size_t> Receivers(std::size_t message) const;
  // The nodes that send (may send) message `message`, in the order given.
  std::vector<std::size_t> Senders(std::size_t message) const;
  // The one node that sends message `message`. None when no node or
  // several do.
  std::optional<std::size_t> Transmitter(std::size_t message) const;

 private:
  std::vector<Node> nodes_;
  std::size_t messages_ = 0;
  std::vector<bool> receives_;  // node-major
  std::vector<bool> sends_;     // node-major
  bool declared_ = false;
};

}  // namespace tavrel::wire
