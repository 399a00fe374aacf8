#include "driver/receive.hpp"

#include <unordered_set>

#include "util/failure.hpp"

namespace tavrel::driver {

void CheckReceiveList(const std::vector<std::string>& names, const std::vector<ast::Message>& messages) {
  std::unordered_set<std::string_view> defined;
  // Sized once: regrowing rehashes every node, scattered over the heap.
  defined.reserve(messages.size());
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
