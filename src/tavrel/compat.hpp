#pragma once
// `tavrel compat [-old FILE]... [-git REF] [-format text|json] [-W...] FILE...`:
// compares the definition files FILE... with an older version of them (the
// -old files, or the same paths at a Git revision) and reports what breaks
// the wire between old and new firmware (errors, status 1), what is
// compatible with a warning, and what no longer compiles against the new
// names (warnings). Status 2 for a mistake on the command line.
#include <span>
#include <string>

#include "tavrel/io.hpp"

namespace tavrel::cli {

int RunCompat(std::span<const std::string> args, Io& io);
std::string CompatUsage();

}  // namespace tavrel::cli
