#include "driver/receive.hpp"

#include <unordered_set>

#include "util/failure.hpp"

namespace tavrel::driver {

std::vector<std::string> SplitReceive(std::string_view value) {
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

void CheckReceiveList(const std::vector<std::string>& names, const std::vector<ast::Message>& messages) {
  std::unordered_set<std::string_view> defined;
  for (const ast::Message& message : messages) {
    defined.insert(message.Name);
  }
  for (const std::string& name : names) {
    if (!defined.contains(name)) {
      throw util::Failure("error: message name " + name + " is not defined");
    }
  }
}

}  // namespace tavrel::driver
