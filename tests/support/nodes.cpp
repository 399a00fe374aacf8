#include "support/nodes.hpp"

#include <stdexcept>

#include "tavrel/nodes.hpp"

namespace tavrel::testing {

wire::NodeMap NodeMapOf(const ast::Tavrel& schema, const std::vector<std::string>& values) {
  std::vector<wire::Node> nodes;
  for (const std::string& v : values) {
    if (auto refused = cli::ReadNode(v, nodes)) throw std::invalid_argument("-node " + v + ": " + *refused);
  }
  return wire::NodeMap(schema, std::move(nodes));
}

}  // namespace tavrel::testing
