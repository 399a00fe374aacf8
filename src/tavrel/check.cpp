#include "tavrel/check.hpp"

#include "diag/render.hpp"
#include "tavrel/command_line.hpp"
#include "tavrel/findings.hpp"
#include "tavrel/loader.hpp"
#include "util/flagset.hpp"

namespace tavrel::cli {
namespace {

constexpr std::string_view kOrigin = "tavrel check";

struct CheckOptions {
  bool werror = false;
  bool go = true;
  std::string receive;
};

util::FlagSet CheckFlags(CheckOptions& o) {
  return util::FlagSet(
      "Usage: tavrel check [-Werror] [-go=false] [-receive A,B,...] FILE...\n"
      "\n"
      "Reads the definition files as tavrelgen does and reports on standard error,\n"
      "as FILE:LINE:COLUMN: diagnostics, the first error that makes tavrelgen fail\n"
      "(status 1) or, when there is none, warnings for definitions it accepts whose\n"
      "generated code does not compile or loses data (status 0, or 1 with -Werror).\n"
      "\n"
      "Options:\n",
      {
          {"Werror", "Treat warnings as errors: any warning makes the status 1", &o.werror},
          {"go", "Warn about what breaks the Go file too; -go=false when no Go file is written", &o.go},
          {"receive", "Comma separated list of the messages a node receives, checked as tavrelgen checks it",
           &o.receive},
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
  std::vector<diag::Diagnostic> found = Findings(loaded, flags.args, {options.go, options.receive});

  int status = 0;
  std::string report;
  for (diag::Diagnostic& d : found) {
    if (d.severity == diag::Severity::kWarning && options.werror) {
      d.severity = diag::Severity::kError;
      d.text += " [-Werror]";
    }
    if (d.severity == diag::Severity::kError) status = 1;
    report += diag::Render(d, loaded.map.get(), kOrigin);
  }
  io.err.Write(report);
  return status;
}

}  // namespace tavrel::cli
