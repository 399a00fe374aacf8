#pragma once
// Building a generated text piece by piece: Append adds several pieces in
// one call; Spill hands what was built to the sink once it is large, so a
// large output never has to be held whole.
#include <string>
#include <string_view>

#include "util/sink.hpp"

namespace tavrel::util {

template <class... Parts>
void Append(std::string& out, const Parts&... parts) {
  (out.append(std::string_view(parts)), ...);
}

inline void Spill(std::string& out, Sink& sink) {
  constexpr std::size_t kChunk = 1 << 16;
  if (out.size() >= kChunk) {
    sink.Write(out);
    out.clear();
  }
}

}  // namespace tavrel::util
