#pragma once
// Appending pieces of generated text.
#include <string>
#include <string_view>

#include "util/blocktext.hpp"

namespace tavrel::codegen::c {

template <class... Parts>
void Append(std::string& out, const Parts&... parts) {
  (out.append(std::string_view(parts)), ...);
}

// Literals keep their length known when compiled.
template <class... Parts>
void Append(util::BlockText& out, const Parts&... parts) {
  (out.Put(parts), ...);
}

}  // namespace tavrel::codegen::c
