/*
 * Maps a payload size to a driver constant's name by using its data length code as an index into a
 * table.
 */
#include "codegen/c/dlc.hpp"

#include <array>
#include <cstddef>

#include "wire/frame.hpp"
#include "util/panic.hpp"

namespace tavrel::codegen::c {

namespace {

// The driver constant of each data length code, in the order of
// wire::kFrameLengths.
constexpr std::array<std::string_view, 16> kNames{
    "FDCAN_DLC_BYTES_0",  "FDCAN_DLC_BYTES_1",  "FDCAN_DLC_BYTES_2",  "FDCAN_DLC_BYTES_3",
    "FDCAN_DLC_BYTES_4",  "FDCAN_DLC_BYTES_5",  "FDCAN_DLC_BYTES_6",  "FDCAN_DLC_BYTES_7",
    "FDCAN_DLC_BYTES_8",  "FDCAN_DLC_BYTES_12", "FDCAN_DLC_BYTES_16", "FDCAN_DLC_BYTES_20",
    "FDCAN_DLC_BYTES_24", "FDCAN_DLC_BYTES_32", "FDCAN_DLC_BYTES_48", "FDCAN_DLC_BYTES_64",
};
// A code indexes kNames directly, so both tables need the same number of rows.
static_assert(kNames.size() == wire::kFrameLengths.size());

}  // namespace

std::string_view CanDLC(int64_t size) {
  // Checked before the lookup to keep the index in range; 13 bytes gives code 10,
  // FDCAN_DLC_BYTES_16.
  if (size < 0 || size > wire::kMaxPayload) {
    util::Panic("Unsupported can message length");
  }
  return kNames[static_cast<std::size_t>(wire::DlcCode(size))];
}

}  // namespace tavrel::codegen::c
