#include "util/panic.hpp"

#include <cstdio>
#include <cstdlib>

namespace tavrel::util {

void Panic(std::string_view text) {
  std::fflush(stdout);
  std::fprintf(stderr, "panic: %.*s\n", static_cast<int>(text.size()), text.data());
  std::_Exit(2);
}

}  // namespace tavrel::util
