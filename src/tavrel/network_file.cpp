/*
 * Reads a network file against definitions that are already loaded and yields its nodes or the
 * reasons there are none. ReadNetwork builds a combined source map, then lexes, parses and checks,
 * stopping at the first stage that gives an error. NetworkNodes wraps it for commands that need
 * just the nodes and prints only the errors.
 */
#include "tavrel/network_file.hpp"

#include <variant>

#include "diag/render.hpp"
#include "driver/inputs.hpp"
#include "network/lexer.hpp"
#include "network/parser.hpp"
#include "util/failure.hpp"

namespace tavrel::cli {

NetworkRead ReadNetwork(const std::string& path, const diag::SourceMap& definitions, const ast::Tavrel& schema) {
  NetworkRead read;
  std::string text;
  try {
    text = driver::ReadInputs({path});
  } catch (const util::Failure& failure) {
    read.found.push_back({{diag::Severity::kError, std::nullopt, failure.what(), {}}, {}});
    return read;
  }
  // Offsets in the network file start where the definitions end: after 1000 bytes of definitions,
  // its first byte is at 1000.
  const auto base = static_cast<int64_t>(definitions.text().size());
  std::vector<diag::SourceFile> files;
  for (std::size_t f = 0; f < definitions.FileCount(); ++f) {
    files.push_back({definitions.FileName(f), static_cast<std::size_t>(definitions.FileEnd(f) - definitions.FileStart(f))});
  }
  files.push_back({path, text.size()});
  read.map = std::make_unique<diag::SourceMap>(std::string(definitions.text()) + text, std::move(files));

  // Lexes the network part alone but numbers its tokens from `base`, so that their places fit the
  // combined map.
  const std::vector<network::Token> tokens = network::Lex(read.map->text().substr(static_cast<std::size_t>(base)), base);
  auto parsed = network::Parse(tokens);
  if (auto* error = std::get_if<diag::Diagnostic>(&parsed)) {
    read.found.push_back({std::move(*error), {}});
    return read;
  }
  const network::Network& net = std::get<network::Network>(parsed);
  read.found = network::Check(net, schema);
  // Warnings do not stop the nodes from being built; a single error leaves them empty.
  for (const network::Finding& f : read.found) {
    if (f.diagnostic.severity == diag::Severity::kError) return read;
  }
  read.nodes = network::WireNodes(net);
  return read;
}

std::optional<std::vector<wire::Node>> NetworkNodes(const std::string& path, const diag::SourceMap& definitions,
                                                     const ast::Tavrel& schema, std::string_view origin,
                                                     util::Sink& err) {
  NetworkRead net = ReadNetwork(path, definitions, schema);
  bool failed = false;
  std::string report;
  for (const network::Finding& f : net.found) {
    if (f.diagnostic.severity != diag::Severity::kError) continue;
    failed = true;
    // An unreadable file leaves no combined map, so its error, which has no place, is rendered
    // with the definitions' map.
    report += diag::Render(f.diagnostic, net.map ? net.map.get() : &definitions, std::string(origin));
  }
  err.Write(report);
  if (failed) return std::nullopt;
  return std::move(net.nodes);
}

}  // namespace tavrel::cli
