/*
 * Reads a number written as in C, noting faults and overflow beside the value, and converts it to
 * the carrier type only if there were none.
 */
#include "wire/enumvalue.hpp"

namespace tavrel::wire {

CNumber ReadCNumber(std::string_view text) {
  CNumber n;
  unsigned base = 10;
  if (text.size() >= 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
    base = 16;
    text.remove_prefix(2);
    if (text.empty()) n.fault = "0x without digits";
  } else if (text.size() >= 2 && text[0] == '0') {
    base = 8;
    if (text.find_first_of("89") != std::string_view::npos) {
      n.fault = "a leading 0 makes it octal, and 8 and 9 are no octal digits";
    }
  }
  for (char c : text) {
    const unsigned d = c <= '9' ? static_cast<unsigned>(c - '0') : static_cast<unsigned>((c | 0x20) - 'a' + 10);
    // Tested before multiplying, which would lose the high bits: in base 16 with digit 15, a value
    // above 2^60 - 1 no longer fits.
    if (n.value > (~uint64_t{0} - d) / base) n.wrapped = true;
    n.value = n.value * base + d;
  }
  return n;
}

std::optional<Value> WireValue(std::string_view text, BaseKind carrier) {
  const CNumber n = ReadCNumber(text);
  if (!n.ok() || n.wrapped) return std::nullopt;
  return Convert(n.value, carrier);
}

}  // namespace tavrel::wire
