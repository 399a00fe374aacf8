/*
 * Looks routes up by tag and by value with linear scans of kRouteTags, and checks at compile time
 * that the enum and the table stay in step. FindRouteTag answers none for an unknown tag, while
 * RouteOf and Row panic.
 */
#include "wire/route.hpp"

#include "util/panic.hpp"

namespace tavrel::wire {

namespace {

// Consumers index tables by a route's number: kEveryBus, then the rows.
constexpr bool RowsInRouteOrder() {
  // Row 0 must hold route 1 and row 1 route 2, since number 0 is kEveryBus.
  for (std::size_t i = 0; i < kRouteTags.size(); ++i) {
    if (static_cast<std::size_t>(kRouteTags[i].route) != i + 1) return false;
  }
  return static_cast<std::size_t>(Route::kEveryBus) == 0;
}
static_assert(RowsInRouteOrder());

}  // namespace

std::optional<Route> FindRouteTag(std::string_view tag) {
  for (const RouteRow& row : kRouteTags) {
    if (row.tag == tag) return row.route;
  }
  return std::nullopt;
}

Route RouteOf(std::string_view tag) {
  if (tag.empty()) return Route::kEveryBus;
  if (std::optional<Route> route = FindRouteTag(tag)) return *route;
  util::Panic("Unknown RoutTag");
}

const RouteRow& Row(Route route) {
  for (const RouteRow& row : kRouteTags) {
    if (row.route == route) return row;
  }
  util::Panic("Unknown RoutTag");
}

}  // namespace tavrel::wire
