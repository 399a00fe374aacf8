/*
 * Binds the five options to the fields of an Options and lets util::FlagSet fill them in.
 * ParseFlags and Usage build the same set, so the options accepted and the help text cannot drift
 * apart. Arguments left over after parsing become the input paths.
 */
#include "driver/flags.hpp"

#include "util/flagset.hpp"

namespace tavrel::driver {
namespace {

// The five options, in order of registration, reading into `o`.
util::FlagSet TavrelgenFlags(std::string_view program, Options& o) {
  // The entries point into `o`, so `o` must stay alive and in place while the set is in use.
  return util::FlagSet("Usage of " + std::string(program) + ":\n",
                       {
                           {"cout", "A filname where to store the C code.", &o.cout},
                           {"hout", "A filname where to store the C interface code (.h file).", &o.hout},
                           {"goout", "A filname where to store the go code (.go file).", &o.goout},
                           {"receive", "Comma separated list of signals to receive", &o.receive},
                           {"version", "Print version and exit", &o.version},
                       });
}

}  // namespace

FlagResult ParseFlags(const std::vector<std::string>& args) {
  FlagResult result;
  const std::string program = args.empty() ? std::string() : args[0];
  std::span<const std::string> rest(args);
  // With no arguments at all there is no program name to drop, and subspan(1) of an empty span is
  // undefined.
  if (!rest.empty()) rest = rest.subspan(1);
  util::FlagOutcome outcome = TavrelgenFlags(program, result.options).Parse(rest);
  result.exitStatus = outcome.exitStatus;
  result.diagnostics = std::move(outcome.diagnostics);
  result.options.inputs = std::move(outcome.args);
  return result;
}

std::string Usage(std::string_view program) {
  // Gives the entries something to point at; nothing is parsed into it.
  Options defaults;
  return TavrelgenFlags(program, defaults).Usage();
}

}  // namespace tavrel::driver
