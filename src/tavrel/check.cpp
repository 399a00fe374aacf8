#include "tavrel/check.hpp"

#include <algorithm>

#include "diag/render.hpp"
#include "tavrel/command_line.hpp"
#include "tavrel/loader.hpp"
#include "tavrel/network_file.hpp"
#include "tavrel/receive.hpp"
#include "tavrel/seams.hpp"
#include "tavrel/warnings.hpp"
#include "util/flagset.hpp"

namespace tavrel::cli {
namespace {

constexpr std::string_view kOrigin = "tavrel check";

struct CheckOptions {
  bool werror = false;
  bool go = true;
  std::string receive;
  std::string network;
};

util::FlagSet CheckFlags(CheckOptions& o) {
  return util::FlagSet(
      "Usage: tavrel check [-Werror] [-go=false] [-receive A,B,...] [-network FILE] FILE...\n"
      "\n"
      "Reads the definition files as tavrelgen does and reports on standard error,\n"
      "as FILE:LINE:COLUMN: diagnostics, the first error that makes tavrelgen fail\n"
      "(status 1) or, when there is none, warnings for definitions it accepts whose\n"
      "generated code does not compile or loses data (status 0, or 1 with -Werror).\n"
      "With -network, also the network file against the definitions.\n"
      "\n"
      "Options:\n",
      {
          {"Werror", "Treat warnings as errors: any warning makes the status 1", &o.werror},
          {"go", "Warn about what breaks the Go file too; -go=false when no Go file is written", &o.go},
          {"receive", "Comma separated list of the messages a node receives, checked as tavrelgen checks it",
           &o.receive},
          {"network", "The network `FILE` (nodes, numbers, what each sends and receives), checked against the definitions",
           &o.network},
      });
}

}  // namespace

std::string CheckUsage() {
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

  Loaded loaded = Load(flags.args);
  std::vector<diag::Diagnostic> found = std::move(loaded.errors);
  ExplainUnopenedFile(found, flags.args);
  const std::vector<RunOnComment> runOn = loaded.map ? RunOnComments(*loaded.map) : std::vector<RunOnComment>{};
  // With a network file: the definitions and it, where its findings lie.
  std::unique_ptr<diag::SourceMap> joined;
  if (loaded.schema) {
    found = Warnings(*loaded.schema, options.go);
    for (const RunOnComment& c : runOn) found.push_back(RunOnWarning(c, *loaded.map));
    std::stable_sort(found.begin(), found.end(),
                     [](const diag::Diagnostic& a, const diag::Diagnostic& b) { return a.at->offset < b.at->offset; });
    for (diag::Diagnostic& d : CheckReceive(options.receive, *loaded.schema)) found.push_back(std::move(d));
    if (!options.network.empty()) {
      NetworkRead net = ReadNetwork(options.network, *loaded.map, *loaded.schema);
      for (network::Finding& f : net.found) found.push_back(std::move(f.diagnostic));
      if (net.map) joined = std::move(net.map);
    }
  } else if (loaded.map) {
    for (diag::Diagnostic& d : found) NoteRunOnComments(d, runOn, *loaded.map);
  }

  int status = 0;
  std::string report;
  for (diag::Diagnostic& d : found) {
    if (d.severity == diag::Severity::kWarning && options.werror) {
      d.severity = diag::Severity::kError;
      d.text += " [-Werror]";
    }
    if (d.severity == diag::Severity::kError) status = 1;
    report += diag::Render(d, joined ? joined.get() : loaded.map.get(), kOrigin);
  }
  io.err.Write(report);
  return status;
}

}  // namespace tavrel::cli
