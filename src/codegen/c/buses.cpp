/*
 * Builds the per-bus C names once, on the first call, and derives the header's mask defines from
 * that same table.
 */
#include "codegen/c/buses.hpp"

#include <algorithm>
#include <cstddef>

#include "codegen/c/text.hpp"

namespace tavrel::codegen::c {

const std::array<BusNames, wire::kRouteTags.size()>& Buses() {
  static const auto buses = [] {
    std::array<BusNames, wire::kRouteTags.size()> b;
    for (std::size_t i = 0; i < b.size(); ++i) {
      const wire::RouteRow& row = wire::kRouteTags[i];
      // Row i takes bit i, so masks can be ORed together: the third row would get 4.
      b[i] = {"CAN_" + std::string(row.tag), std::string(row.bus) + "_routing", 1u << i};
    }
    return b;
  }();
  return buses;
}

std::string BusDefines() {
  std::size_t width = 0;
  for (const BusNames& bus : Buses()) width = std::max(width, bus.mask.size());
  std::string out;
  for (const BusNames& bus : Buses()) {
    Append(out, "#define ", bus.mask, std::string(width + 1 - bus.mask.size(), ' '), "(",
           std::to_string(bus.bit), ")\n");
  }
  return out;
}

}  // namespace tavrel::codegen::c
