#pragma once
// `tavrel check [-W...] [-go=false] [-receive A,B,...] FILE...`: reads the
// files as tavrelgen does and reports on standard error, as
// FILE:LINE:COLUMN diagnostics, the first error tavrelgen would fail on
// (status 1) or, without one, warnings for what it accepts but breaks the
// generated code (status 0, or 1 for those the -W options make errors) and the mistakes of the
// -receive list. Status 2 for a mistake on the command line.
#include <span>
#include <string>

#include "tavrel/io.hpp"

namespace tavrel::cli {

// `args` are the arguments after "check".
int RunCheck(std::span<const std::string> args, Io& io);
std::string CheckUsage();

}  // namespace tavrel::cli
