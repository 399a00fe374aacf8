#include "util/list.hpp"

namespace tavrel::util {

std::vector<std::string> SplitList(std::string_view value) {
  std::vector<std::string> names;
  if (value.empty()) {
    return names;
  }
  for (;;) {
    std::size_t comma = value.find(',');
    names.emplace_back(value.substr(0, comma));
    if (comma == std::string_view::npos) {
      return names;
    }
    value.remove_prefix(comma + 1);
  }
}

}  // namespace tavrel::util
