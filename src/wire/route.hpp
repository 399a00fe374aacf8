#pragma once
// Route tags: the bus a message is restricted to. A message without a tag
// goes on every bus. Every text about routes (the generated C's routing
// tables and bus masks, the documents' wording, the check of a tag) is
// built from the rows below, so a new bus is a new row.
#include <array>
#include <cstddef>
#include <optional>
#include <string_view>

namespace tavrel::wire {

// Numbered 0 for kEveryBus, then as the rows of kRouteTags, so that a
// route's number indexes a table of kRouteTags.size() + 1 entries.
enum class Route : unsigned char {
  kEveryBus,  // no route tag
  kLeft,
  kRight,
};

struct RouteRow {
  Route route;
  std::string_view tag;  // as written after a message: LEFT
  std::string_view bus;  // the bus in words and in C names: left (left_routing, "the left bus")
};

// The tags in the order the generated C lists their buses.
inline constexpr std::array<RouteRow, 2> kRouteTags{{
    {Route::kLeft, "LEFT", "left"},
    {Route::kRight, "RIGHT", "right"},
}};

// The route of a tag as written; none for a word that is no tag. An empty
// text is no tag either: a message without one is Route::kEveryBus.
std::optional<Route> FindRouteTag(std::string_view tag);
// The route of a tag the schema accepted ("" for none). Any other text is
// an internal fault ("Unknown RoutTag").
Route RouteOf(std::string_view tag);
// The row of a tagged route; an internal fault for kEveryBus.
const RouteRow& Row(Route route);

}  // namespace tavrel::wire
