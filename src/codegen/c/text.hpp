#pragma once
// Appending pieces of generated text.
#include <string>
#include <string_view>

namespace tavrel::codegen::c {

template <class... Parts>
void Append(std::string& out, const Parts&... parts) {
  (out.append(std::string_view(parts)), ...);
}

}  // namespace tavrel::codegen::c
