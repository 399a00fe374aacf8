#include "tavrel/findings.hpp"

#include <algorithm>

#include "tavrel/command_line.hpp"
#include "tavrel/receive.hpp"
#include "tavrel/seams.hpp"
#include "tavrel/warnings.hpp"

namespace tavrel::cli {

std::vector<diag::Diagnostic> Findings(Loaded& loaded, const std::vector<std::string>& files,
                                       const FindingOptions& options) {
  std::vector<diag::Diagnostic> found = std::move(loaded.errors);
  loaded.errors.clear();
  ExplainUnopenedFile(found, files);
  const std::vector<RunOnComment> runOn = loaded.map ? RunOnComments(*loaded.map) : std::vector<RunOnComment>{};
  if (loaded.schema) {
    found = Warnings(*loaded.schema, options.go);
    for (const RunOnComment& c : runOn) found.push_back(RunOnWarning(c, *loaded.map));
    std::stable_sort(found.begin(), found.end(),
                     [](const diag::Diagnostic& a, const diag::Diagnostic& b) { return a.at->offset < b.at->offset; });
    for (diag::Diagnostic& d : CheckReceive(options.receive, *loaded.schema)) found.push_back(std::move(d));
  } else if (loaded.map) {
    for (diag::Diagnostic& d : found) NoteRunOnComments(d, runOn, *loaded.map);
  }
  return found;
}

}  // namespace tavrel::cli
