/*
 * Looks up data length codes by binary search, which needs kFrameLengths in rising order, and
 * formats identifiers.
 */
#include "layout/frame.hpp"

#include <algorithm>
#include <string>

#include "util/panic.hpp"

namespace tavrel::layout {

int DlcCode(int64_t payload) {
  if (payload < 0 || payload > kFrameLengths.back()) {
    util::Panic("payload of " + std::to_string(payload) + " bytes fits no CAN FD frame");
  }
  // The first length not below the payload: 13 finds 16, at index 10.
  return static_cast<int>(std::lower_bound(kFrameLengths.begin(), kFrameLengths.end(), payload) -
                          kFrameLengths.begin());
}

std::string HexId(uint32_t id) {
  static const char kDigits[] = "0123456789ABCDEF";
  std::string out;
  // Runs once even for 0, giving 0x0.
  do {
    out.insert(out.begin(), kDigits[id % 16]);
    id /= 16;
  } while (id != 0);
  return "0x" + out;
}

}  // namespace tavrel::layout
