#pragma once
// What each bus of wire::kRouteTags is called in the generated C: the mask
// macro the driver takes (CAN_LEFT) with its bit, and the routing table of
// its messages' identifiers (left_routing). The header's defines, the
// routing tables, the transmit functions' masks and the list of names a
// user's definition must not take are all built from these.
#include <array>
#include <string>

#include "wire/route.hpp"

namespace tavrel::codegen::c {

struct BusNames {
  std::string mask;   // CAN_<TAG>
  std::string table;  // <bus>_routing
  unsigned bit = 0;   // the mask's value: 1 for the first bus, then 2, 4, ...
};

// By the rows of wire::kRouteTags.
const std::array<BusNames, wire::kRouteTags.size()>& Buses();

// The header's mask defines, values aligned one blank after the longest
// name: "#define CAN_LEFT  (1)\n#define CAN_RIGHT (2)\n".
std::string BusDefines();

}  // namespace tavrel::codegen::c
