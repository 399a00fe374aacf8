#pragma once
// Appending the pieces of a generated text in one call.
#include <string>
#include <string_view>

namespace tavrel::util {

template <class... Parts>
void Append(std::string& out, const Parts&... parts) {
  (out.append(std::string_view(parts)), ...);
}

}  // namespace tavrel::util
