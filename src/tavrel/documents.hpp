#pragma once
// What `tavrel dbc`, `tavrel doc` and `tavrel json` share: the options -o,
// -node and -network (one or the other), the files loaded as `tavrel check` loads them (with its
// errors), the node list or network file checked against the messages, the generator's
// own findings placed on the input, and the output written to standard
// output or replaced whole (never half-written, never an input file).
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "ast/tavrel.hpp"
#include "diag/diagnostic.hpp"
#include "wire/nodemap.hpp"
#include "tavrel/io.hpp"
#include "util/flagset.hpp"
#include "util/sink.hpp"

namespace tavrel::cli {

struct DocumentCommand {
  std::string_view name;      // "dbc"
  std::string_view synopsis;  // the options and FILE..., after "tavrel dbc "
  std::string_view about;     // the paragraph of the usage text
  bool takesNodes;            // -node
  std::vector<util::Flag> ownFlags;
  // Writes the document to `out`, or nothing when one of the findings it
  // returns is an error.
  std::function<std::vector<diag::Diagnostic>(const ast::Tavrel& schema, wire::NodeMap nodes,
                                              const std::vector<std::string>& sources, util::Sink& out)>
      write;
};

// `args` are the arguments after the command's name. 0 on success, 1 for
// an error in the input or on writing, 2 for a mistake on the command line.
int RunDocument(const DocumentCommand& command, std::span<const std::string> args, Io& io);
std::string DocumentUsage(const DocumentCommand& command);

}  // namespace tavrel::cli
