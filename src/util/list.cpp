/*
 * Cuts the value at its commas into views that borrow the caller's text; the owning form copies
 * those views into strings.
 */
#include "util/list.hpp"

namespace tavrel::util {

std::vector<std::string_view> SplitListViews(std::string_view value) {
  std::vector<std::string_view> names;
  if (value.empty()) {
    return names;
  }
  for (;;) {
    std::size_t comma = value.find(',');
    // Without a comma this takes the whole rest, so "a," ends with an empty piece.
    names.push_back(value.substr(0, comma));
    if (comma == std::string_view::npos) {
      return names;
    }
    value.remove_prefix(comma + 1);
  }
}

std::vector<std::string> SplitList(std::string_view value) {
  const std::vector<std::string_view> views = SplitListViews(value);
  return {views.begin(), views.end()};
}

}  // namespace tavrel::util
