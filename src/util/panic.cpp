#include "util/panic.hpp"

#include <cstdio>
#include <cstdlib>

namespace tavrel::util {

void Panic(std::string_view text) {
  std::fflush(stdout);
  std::fprintf(stderr, "panic: %.*s\n", static_cast<int>(text.size()), text.data());
#ifdef TAVREL_FUZZING
  std::abort();  // a finding: the fuzzer keeps the input that got here
#else
  std::_Exit(2);
#endif
}

}  // namespace tavrel::util
