#pragma once
// The one error style of the tool: every operation that can fail throws a
// Failure carrying the exact text the user is to see. Only the driver
// catches it and prints it.
#include <stdexcept>
#include <string>

namespace tavrel::util {

class Failure : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

}  // namespace tavrel::util
