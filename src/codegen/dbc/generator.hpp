#pragma once
// The DBC generator: the network as bus analysers read it. One BO_ per
// message (sixteen for a sourced one, one per source node number), one SG_
// per scalar on the wire in the C layout (Intel byte order, the host order
// of a little-endian target), VAL_ tables of enum fields, the CAN FD frame
// format of every message, and the nodes of the node map.
#include <string>
#include <vector>

#include "ast/tavrel.hpp"
#include "layout/nodemap.hpp"
#include "util/sink.hpp"

namespace tavrel::codegen::dbc {

struct Options {
  layout::NodeMap nodes;             // from -node; may be empty
  std::vector<std::string> sources;  // the definition files, named in a comment
};

// Some tools keep only this many characters of a name.
inline constexpr std::size_t kLongName = 32;

// Checks every name and identifier first and throws util::Failure before
// anything is written when one cannot stand in a DBC file. Returns the
// warnings (names longer than kLongName), in file order.
std::vector<std::string> Generate(const ast::Tavrel& schema, const Options& options, util::Sink& out);

}  // namespace tavrel::codegen::dbc
