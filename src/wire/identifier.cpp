/*
 * Writes identifiers in hexadecimal; the upper-case form is the lower-case one with a to f raised,
 * which leaves the x alone.
 */
#include "wire/identifier.hpp"

#include <charconv>

namespace tavrel::wire {

std::string LowerHexId(uint64_t id) {
  char digits[16];
  return "0x" + std::string(digits, std::to_chars(digits, digits + sizeof digits, id, 16).ptr);
}

std::string HexId(uint64_t id) {
  std::string out = LowerHexId(id);
  for (char& c : out) {
    if (c >= 'a' && c <= 'f') c = static_cast<char>(c - 'a' + 'A');
  }
  return out;
}

}  // namespace tavrel::wire
