#pragma once
// What `tavrel check` reports on a loaded definition set, in the order it
// reports them, before its -W options pick among them: the error that
// makes tavrelgen fail, with notes at comments run on from one file into
// the next; or, when tavrelgen accepts the set, the warnings about what
// breaks the generated code in input order, then the mistakes of the
// -receive lists. `tavrel lsp` publishes the same findings.
#include <span>
#include <string>
#include <vector>

#include "diag/diagnostic.hpp"
#include "tavrel/loader.hpp"

namespace tavrel::cli {

struct FindingOptions {
  bool go = true;                          // the warnings that matter for the Go file too
  std::span<const std::string> receive{};  // every -receive given; tavrelgen keeps the last
};

// Takes `loaded.errors`. `files` are the paths as given, for the hints on
// a file that could not be opened.
std::vector<diag::Diagnostic> Findings(Loaded& loaded, const std::vector<std::string>& files,
                                       const FindingOptions& options);

}  // namespace tavrel::cli
