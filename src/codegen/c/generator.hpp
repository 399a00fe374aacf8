#pragma once
// The C code generator: a header declaring every message's record, its
// identifier and functions, and a FreeRTOS source that marshals, dispatches,
// transmits and routes them.
#include <string>
#include <string_view>
#include <vector>

#include "codegen/generator.hpp"

namespace tavrel::codegen::c {

struct Options {
  std::string_view version;          // printed in both banners
  std::string_view headerName;       // the header's file name, as the source includes it
  std::vector<std::string> receive;  // names of the messages this node receives
};

// The two files, each complete and independent of the other: nothing in
// the definitions stops them, so neither finds anything.
Generator<Options> GenerateHeader;
Generator<Options> GenerateSource;

}  // namespace tavrel::codegen::c
