#pragma once
// The example network of examples/: its definition files joined in the
// order examples/definitions.cmake lists them, and each node of
// examples/network.tavnet with its number and the messages it receives.
// Tests of the bus documents run on it, so they follow the example
// wherever it goes.
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <variant>
#include <vector>

#include "network/lexer.hpp"
#include "network/parser.hpp"

namespace tavrel::testing {

struct ExampleNode {
  std::string name;
  int id = 0;
  std::vector<std::string> receive;
  // The node as a -node value: NAME=MSG,MSG,...
  std::string NodeValue() const {
    std::string out = name + "=";
    for (std::size_t i = 0; i < receive.size(); ++i) out += (i ? "," : "") + receive[i];
    return out;
  }
};

struct ExampleNetwork {
  std::vector<std::string> files;  // relative to the source tree
  std::string definitions;         // the files joined, as the tools join them
  std::vector<ExampleNode> nodes;
  std::vector<std::string> NodeValues() const {
    std::vector<std::string> out;
    for (const ExampleNode& n : nodes) out.push_back(n.NodeValue());
    return out;
  }
};

inline ExampleNetwork ReadExampleNetwork(const std::filesystem::path& sourceDir) {
  auto slurp = [](const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
  };
  ExampleNetwork net;
  const std::string cmake = slurp(sourceDir / "examples" / "definitions.cmake");
  static const std::regex kDefinitions(R"(\bset\(NETWORK_DEFINITIONS([^)]*)\))");
  if (std::smatch m; std::regex_search(cmake, m, kDefinitions)) {
    std::istringstream files(m[1].str());
    for (std::string f; files >> f;) {
      net.files.push_back("examples/" + f);
      net.definitions += slurp(sourceDir / "examples" / f);
    }
  }
  // The nodes through the tools' own reader of network files; a file it
  // refuses leaves none, which the tests' checks of the nodes report.
  const std::string text = slurp(sourceDir / "examples" / "network.tavnet");
  const auto tokens = network::Lex(text, 0);
  if (const auto parsed = network::Parse(tokens); std::holds_alternative<network::Network>(parsed)) {
    for (const network::Node& n : std::get<network::Network>(parsed).nodes) {
      ExampleNode node{n.name, static_cast<int>(n.number), {}};
      for (const network::MessageRef& r : n.receives) node.receive.push_back(r.name);
      net.nodes.push_back(std::move(node));
    }
  }
  return net;
}

}  // namespace tavrel::testing
