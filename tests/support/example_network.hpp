#pragma once
// The example network of examples/, as examples/network.cmake lists it: its
// definition files joined in order, and each node with its number and the
// messages it receives. Tests of the bus documents run on it, so they
// follow the example wherever it goes.
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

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
  const std::string cmake = slurp(sourceDir / "examples" / "network.cmake");
  std::map<std::string, std::vector<std::string>> sets;
  static const std::regex kSet(R"(\bset\((\w+)([^)]*)\))");
  for (auto it = std::sregex_iterator(cmake.begin(), cmake.end(), kSet); it != std::sregex_iterator(); ++it) {
    std::istringstream values((*it)[2].str());
    auto& list = sets[(*it)[1].str()];
    for (std::string v; values >> v;) list.push_back(v);
  }
  ExampleNetwork net;
  for (const std::string& f : sets["NETWORK_DEFINITIONS"]) {
    net.files.push_back("examples/" + f);
    net.definitions += slurp(sourceDir / "examples" / f);
  }
  for (const std::string& n : sets["NETWORK_NODES"]) {
    const auto& id = sets[n + "_NODE_ID"];
    net.nodes.push_back({n, id.empty() ? 0 : std::stoi(id[0]), sets[n + "_RECEIVE"]});
  }
  return net;
}

}  // namespace tavrel::testing
