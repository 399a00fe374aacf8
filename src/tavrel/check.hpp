#pragma once
// `tavrel check [-Werror] [-receive A,B,...] FILE...`: reads the files as
// tavrelgen does and reports on standard error, as FILE:LINE:COLUMN
// diagnostics, every error tavrelgen would fail on (status 1) and warnings
// for what it accepts but breaks the generated code (status 0, or 1 with
// -Werror). Status 2 for a mistake on the command line.
#include <span>
#include <string>

#include "tavrel/io.hpp"

namespace tavrel::cli {

// `args` are the arguments after "check".
int RunCheck(std::span<const std::string> args, Io& io);
std::string CheckUsage();

}  // namespace tavrel::cli
