#pragma once
// tavrel's subcommands, one row each: its name, a one-line summary, and
// the functions that run it and give its usage text. `tavrel`, `tavrel
// help` and `tavrel -h` list them.
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "tavrel/io.hpp"

namespace tavrel::cli {

struct Command {
  std::string_view name;
  std::string_view summary;
  int (*run)(std::span<const std::string> args, Io& io);  // the arguments after the name
  std::string (*usage)();
};

std::span<const Command> Commands();

// A whole run: args[0] is the program name. Returns the exit status: a
// command's own, 0 for help asked for, 2 for a mistake on the command line.
int Main(const std::vector<std::string>& args, Io& io);

}  // namespace tavrel::cli
