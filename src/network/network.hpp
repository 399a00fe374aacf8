#pragma once
// The network as its file declares it: each node with its name, its node
// number and the messages it receives and sends, every one with the place
// it is written at, for the diagnostics.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "util/quote.hpp"
#include "util/span.hpp"

namespace tavrel::network {

// A message named in a receive or send list.
struct MessageRef {
  std::string name;
  util::Span at;
};

struct Node {
  std::string name;
  util::Span nameAt;
  int64_t number = 0;  // saturates far beyond 15, which the checks refuse
  std::string numberText;  // as written
  util::Span numberAt;
  std::vector<MessageRef> receives;  // every receive list of the node, in file order
  std::vector<MessageRef> sends;     // every send list, in file order
};

struct Network {
  std::vector<Node> nodes;  // in file order
};

// A name as the diagnostics quote it: 'motor'.
using util::Quoted;

}  // namespace tavrel::network
