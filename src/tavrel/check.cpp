#include "tavrel/check.hpp"

#include "diag/render.hpp"
#include "tavrel/command_line.hpp"
#include "tavrel/findings.hpp"
#include "tavrel/loader.hpp"
#include "tavrel/network_file.hpp"
#include "tavrel/warning_options.hpp"
#include "util/flagset.hpp"

namespace tavrel::cli {
namespace {

constexpr std::string_view kOrigin = "tavrel check";

struct CheckOptions {
  WarningOptions warnings;
  bool go = true;
  std::vector<std::string> receive;  // every -receive given; tavrelgen keeps the last
  std::string network;
};

// The flags write straight into o through pointers and a captured reference, so o has to outlive
// the returned set.
util::FlagSet CheckFlags(CheckOptions& o) {
  std::vector<util::Flag> flags = {
      {"go", "Warn about what breaks the Go file too; -go=false when no Go file is written", &o.go},
      {"receive",
       "Comma separated `list` of the messages a node receives, checked as tavrelgen checks it; given more than "
       "once, the last counts, as in tavrelgen, and a warning names the others",
       [&o](std::string_view list) {
         // Appends instead of overwriting, so that Findings sees the earlier lists as well as the
         // last.
         o.receive.emplace_back(list);
         return std::optional<std::string>();
       }},
      {"network", "The network `FILE` (nodes, numbers, what each sends and receives), checked against the definitions",
       &o.network},
  };
  for (util::Flag& f : o.warnings.Flags()) flags.push_back(std::move(f));
  return util::FlagSet(
      "Usage: tavrel check [-Wno-NAME|-Werror|-Werror=NAME]... [-w] [-go=false] [-receive A,B,...] [-network FILE] FILE...\n"
      "\n"
      "Reads the definition files as tavrelgen does and reports on standard error,\n"
      "as FILE:LINE:COLUMN: diagnostics, the first error that makes tavrelgen fail\n"
      "(status 1) or, when there is none, warnings for definitions it accepts whose\n"
      "generated code does not compile or loses data (status 0, or 1 when -Werror\n"
      "makes one an error). With -network, also the network file against the\n"
      "definitions.\n"
      "\n"
      "Options:\n",
      std::move(flags));
}

}  // namespace

std::string CheckUsage() {
  // Parses nothing; it exists because the flags need an object to point at.
  CheckOptions defaults;
  return CheckFlags(defaults).Usage();
}

int RunCheck(std::span<const std::string> args, Io& io) {
  CheckOptions options;
  util::FlagOutcome flags = CheckFlags(options).Parse(args);
  if (auto status = EndedByOptions(flags, kOrigin, io)) return *status;
  if (flags.args.empty()) {
    io.err.Write("tavrel check: no input files\n" + CheckUsage());
    return 2;
  }

  // Held until the process ends, as tavrelgen holds its schema: freeing
  // a large schema's records one by one took a twentieth of a check, and
  // the process's end returns the memory whole. A later check in the same
  // process replaces it.
  static Loaded& loaded = *new Loaded;
  loaded = Load(flags.args);
  std::vector<diag::Diagnostic> found = Findings(loaded, flags.args, {options.go, options.receive});
  // With a network file: the definitions and it, where its findings lie.
  std::unique_ptr<diag::SourceMap> joined;
  if (loaded.schema && !options.network.empty()) {
    NetworkRead net = ReadNetwork(options.network, *loaded.map, *loaded.schema);
    for (network::Finding& f : net.found) found.push_back(std::move(f.diagnostic));
    if (net.map) joined = std::move(net.map);
  }
  if (loaded.schema) options.warnings.Apply(found);

  int status = 0;
  std::string report;
  for (const diag::Diagnostic& d : found) {
    if (d.severity == diag::Severity::kError) status = 1;
    report += diag::Render(d, joined ? joined.get() : loaded.map.get(), kOrigin);
  }
  io.err.Write(report);
  return status;
}

}  // namespace tavrel::cli
