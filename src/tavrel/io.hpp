#pragma once
// Where a command writes: its output and its diagnostics.
#include "util/sink.hpp"

namespace tavrel::cli {

struct Io {
  util::Sink& out;
  util::Sink& err;
};

}  // namespace tavrel::cli
