/*
 * Turns a loaded definition set into one ordered list of diagnostics. A set without a schema keeps
 * its load errors, with notes on run-on comments when there is a source map; a set with a schema
 * gets its warnings sorted by place, followed by what concerns the -receive lists. The load errors
 * are moved out of `loaded`, so a second call on the same object would not see them again.
 */
#include "tavrel/findings.hpp"

#include <algorithm>

#include "tavrel/command_line.hpp"
#include "tavrel/phrases.hpp"
#include "tavrel/receive.hpp"
#include "tavrel/seams.hpp"
#include "tavrel/warning_kinds.hpp"
#include "tavrel/warnings.hpp"

namespace tavrel::cli {
namespace {

// tavrelgen reads -receive as Go's flag package reads a text option: the
// last one wins and the others are dropped without a word.
diag::Diagnostic RepeatedReceive(std::span<const std::string> lists) {
  std::string ignored;
  for (std::size_t i = 0; i + 1 < lists.size(); ++i) {
    // For lists a, b and c this gives 'a' and 'b'; the last list is left out because it is the one
    // kept.
    ignored += (i == 0 ? "" : i + 2 == lists.size() ? " and " : ", ") + Quoted(lists[i]);
  }
  return Warning(WarningId::kRepeatedReceive, std::nullopt,
                 "-receive is given " + std::to_string(lists.size()) + " times: tavrelgen keeps only the last list, " +
                     Quoted(lists.back()) + ", and ignores " + ignored + "; join the lists with commas");
}

}  // namespace

std::vector<diag::Diagnostic> Findings(Loaded& loaded, const std::vector<std::string>& files,
                                       const FindingOptions& options) {
  std::vector<diag::Diagnostic> found = std::move(loaded.errors);
  loaded.errors.clear();
  ExplainUnopenedFile(found, files);
  const std::vector<RunOnComment> runOn = loaded.map ? RunOnComments(*loaded.map) : std::vector<RunOnComment>{};
  if (loaded.schema) {
    // Replacing `found` loses nothing: the loader records no errors when it yields a schema.
    found = Warnings(*loaded.schema, options.go);
    for (const RunOnComment& c : runOn) found.push_back(RunOnWarning(c, *loaded.map));
    // The comparison reads `at` unchecked, so each entry needs a place by now. The repeated
    // -receive warning has none and is therefore added after the sort.
    std::stable_sort(found.begin(), found.end(),
                     [](const diag::Diagnostic& a, const diag::Diagnostic& b) { return a.at->offset < b.at->offset; });
    if (options.receive.size() > 1) found.push_back(RepeatedReceive(options.receive));
    const std::string last = options.receive.empty() ? "" : options.receive.back();
    for (diag::Diagnostic& d : CheckReceive(last, *loaded.schema)) found.push_back(std::move(d));
  } else if (loaded.map) {
    for (diag::Diagnostic& d : found) NoteRunOnComments(d, runOn, *loaded.map);
  }
  return found;
}

}  // namespace tavrel::cli
