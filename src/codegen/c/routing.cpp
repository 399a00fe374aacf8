// The routing tables, one per route tag with the identifiers of its
// messages, the lookup that answers a message's buses from them, and the
// bus masks the transmit functions hand to the driver. Each bus of
// wire::kRouteTags has the names of buses.hpp.
#include <array>
#include <cstddef>
#include <optional>
#include <string>

#include "codegen/c/buses.hpp"
#include "codegen/c/sections.hpp"
#include "codegen/c/text.hpp"
#include "wire/message.hpp"

namespace tavrel::codegen::c {

namespace {

struct Table {
  std::string entries;  // decimal identifiers, comma separated
  std::size_t length = 0;
};

// The mask of each route, by the route's number; kEveryBus is all of them.
const std::array<std::string, wire::kRouteTags.size() + 1>& Masks() {
  static const auto masks = [] {
    std::array<std::string, wire::kRouteTags.size() + 1> m;
    std::string every;
    for (std::size_t i = 0; i < wire::kRouteTags.size(); ++i) {
      std::string& mask = m[static_cast<std::size_t>(wire::kRouteTags[i].route)];
      mask = Buses()[i].mask;
      Append(every, every.empty() ? "" : " | ", mask);
    }
    m[static_cast<std::size_t>(wire::Route::kEveryBus)] = every;
    return m;
  }();
  return masks;
}

}  // namespace

std::string_view RoutingMask(wire::Route route) { return Masks()[static_cast<std::size_t>(route)]; }

void WriteRouting(util::BlockText& out, const std::vector<ast::Message>& messages) {
  std::array<Table, wire::kRouteTags.size() + 1> tables;
  for (const ast::Message& m : messages) {
    // Untagged messages are in no table. A tag no row knows is a fault of
    // the schema that only a transmit function reports, since a received
    // message's tag is never examined.
    const std::optional<wire::Route> route = wire::FindRouteTag(m.RouteTag);
    if (!route) continue;
    Table& table = tables[static_cast<std::size_t>(*route)];
    Append(table.entries, table.length == 0 ? "" : ",", std::to_string(m.MessageID));
    ++table.length;
  }
  // No line break after the last table: the lookup's first newline ends it.
  for (std::size_t i = 0; i < wire::kRouteTags.size(); ++i) {
    const Table& table = tables[static_cast<std::size_t>(wire::kRouteTags[i].route)];
    Append(out, "\nconst uint32_t ", Buses()[i].table, "[] = {", table.entries, "};");
  }
  out.Put("\nuint8_t tavrel_get_routing_target(const uint32_t messageid){\n");
  for (std::size_t i = 0; i < wire::kRouteTags.size(); ++i) {
    const wire::RouteRow& row = wire::kRouteTags[i];
    Append(out, "\tfor (int i = 0;i < ", std::to_string(tables[static_cast<std::size_t>(row.route)].length),
           ";i++) {\n"
           "\t\tif (messageid == ",
           Buses()[i].table, "[i]){\n\t\t\treturn ", RoutingMask(row.route), ";\n\t\t}\n\t}\n");
  }
  Append(out, "\treturn ", RoutingMask(wire::Route::kEveryBus), ";\n}\n");
}

}  // namespace tavrel::codegen::c
