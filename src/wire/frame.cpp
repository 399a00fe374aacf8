/*
 * Maps a payload size to its data length code by binary search over the ascending frame lengths: 9
 * bytes find 12 at index 9.
 */
#include "wire/frame.hpp"

#include <algorithm>
#include <string>

#include "util/panic.hpp"

namespace tavrel::wire {

int DlcCode(int64_t payload) {
  if (payload < 0 || payload > kMaxPayload) {
    util::Panic("payload of " + std::to_string(payload) + " bytes fits no CAN FD frame");
  }
  return static_cast<int>(std::lower_bound(kFrameLengths.begin(), kFrameLengths.end(), payload) -
                          kFrameLengths.begin());
}

}  // namespace tavrel::wire
