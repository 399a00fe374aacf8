/*
 * Builds node maps for tests from command-line node values or from a network file's text. Both
 * ways go through the readers of the tool and turn a refusal into std::invalid_argument carrying
 * its message.
 */
#include "support/nodes.hpp"

#include <stdexcept>

#include <variant>

#include "network/checks.hpp"
#include "network/lexer.hpp"
#include "network/parser.hpp"
#include "tavrel/nodes.hpp"

namespace tavrel::testing {

wire::NodeMap NodeMapOf(const ast::Tavrel& schema, const std::vector<std::string>& values) {
  std::vector<wire::Node> nodes;
  for (const std::string& v : values) {
    // ReadNode adds to the nodes read so far and returns a text only when it refuses the value.
    if (auto refused = cli::ReadNode(v, nodes)) throw std::invalid_argument("-node " + v + ": " + *refused);
  }
  return wire::NodeMap(schema, std::move(nodes));
}

wire::NodeMap NetworkNodeMapOf(const ast::Tavrel& schema, const std::string& network) {
  const auto tokens = network::Lex(network, 0);
  auto parsed = network::Parse(tokens);
  if (auto* error = std::get_if<diag::Diagnostic>(&parsed)) throw std::invalid_argument(error->text);
  // A reference into parsed, which must therefore outlive net.
  const auto& net = std::get<network::Network>(parsed);
  for (const network::Finding& f : network::Check(net, schema)) {
    // Findings below error severity do not stop the map from being built.
    if (f.diagnostic.severity == diag::Severity::kError) throw std::invalid_argument(f.diagnostic.text);
  }
  return wire::NodeMap(schema, network::WireNodes(net));
}

}  // namespace tavrel::testing
