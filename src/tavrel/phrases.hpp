#pragma once
// Pieces of the texts of tavrel's diagnostics.
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>

namespace tavrel::cli {

// The text in single quotes, as diagnostics show what was written.
// Appended piece by piece: GCC 12 warns falsely (-Wrestrict) at -O3 about
// "'" + std::string(...).
inline std::string Quoted(std::string_view text) {
  std::string out = "'";
  out += text;
  out += '\'';
  return out;
}

// Lower-case hexadecimal with 0x, as the generated header writes
// identifiers.
inline std::string Hex(uint64_t value) {
  char out[24];
  std::snprintf(out, sizeof out, "0x%llx", static_cast<unsigned long long>(value));
  return out;
}

}  // namespace tavrel::cli
