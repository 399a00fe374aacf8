#pragma once
// A network against the definitions it runs:
//   errors   a node name that is no C name, or declared twice; a node
//            number outside 0 to 15 or given twice; a message name that
//            is no message (with the nearest one); a node that both sends
//            and receives a message; a message that is not sourced sent by
//            two nodes (both would send its one identifier: a collision);
//   warnings a message a node receives twice or sends twice (placed on
//            the second time); a message no node sends, a message no node
//            receives (placed on the message's definition); each with its
//            warning's name.
#include <string_view>
#include <vector>

#include "ast/tavrel.hpp"
#include "diag/diagnostic.hpp"
#include "network/network.hpp"
#include "wire/nodemap.hpp"

namespace tavrel::network {

// The warnings' names, as -W options and [-Wname] tags write them (rows
// of tavrel's table of warnings, src/tavrel/warning_kinds.cpp).
inline constexpr std::string_view kUnsentWarning = "unsent-message";
inline constexpr std::string_view kUnreceivedWarning = "unreceived-message";
inline constexpr std::string_view kRepeatedWarning = "repeated-entry";

struct Finding {
  diag::Diagnostic diagnostic;
  std::string_view warning;  // a warning's name; empty for an error
};

// The findings in the network file in file order, then the warnings on
// the definitions in definition order.
std::vector<Finding> Check(const Network& net, const ast::Tavrel& schema);

// The nodes as the bus documents take them (each with its lists and
// number), for a network that passed Check.
std::vector<wire::Node> WireNodes(const Network& net);

}  // namespace tavrel::network
