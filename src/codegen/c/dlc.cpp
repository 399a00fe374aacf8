#include "codegen/c/dlc.hpp"

#include "layout/frame.hpp"
#include "util/panic.hpp"

namespace tavrel::codegen::c {

std::string CanDLC(int64_t size) {
  if (size < 0 || size > layout::kFrameLengths.back()) {
    util::Panic("Unsupported can message length");
  }
  return "FDCAN_DLC_BYTES_" + std::to_string(layout::FrameLength(size));
}

}  // namespace tavrel::codegen::c
