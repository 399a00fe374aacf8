#pragma once
// The -network option of tavrel's commands: the network file read, parsed
// and checked against the loaded definitions. Its diagnostics are placed in
// one source map that holds the definition files and, after them, the
// network file, so that a note about a network line can point at a
// definition and the other way round.
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "ast/tavrel.hpp"
#include "diag/diagnostic.hpp"
#include "diag/sourcemap.hpp"
#include "network/checks.hpp"
#include "util/sink.hpp"
#include "wire/nodemap.hpp"

namespace tavrel::cli {

struct NetworkRead {
  // The definitions' text and files with the network file after them;
  // none when the file could not be read.
  std::unique_ptr<diag::SourceMap> map;
  // A file that could not be read (no place), the syntax error, or the
  // checks' errors and warnings.
  std::vector<network::Finding> found;
  std::vector<wire::Node> nodes;  // when there is no error
};

NetworkRead ReadNetwork(const std::string& path, const diag::SourceMap& definitions, const ast::Tavrel& schema);

// The network file of a command that only reads it (decode, encode): its
// errors written to `err` as tavrel check writes them, after "ORIGIN: "
// where they have no place; its nodes, or none after an error. Its
// warnings (a message nobody sends) are left to tavrel check: a trace
// of the bus is no place to repeat them on every run.
std::optional<std::vector<wire::Node>> NetworkNodes(const std::string& path, const diag::SourceMap& definitions,
                                                     const ast::Tavrel& schema, std::string_view origin,
                                                     util::Sink& err);

// The usage mistake of giving both -node and -network.
inline constexpr const char* kNodeAndNetwork =
    "-node and -network exclude each other: the network file names the nodes";

}  // namespace tavrel::cli
