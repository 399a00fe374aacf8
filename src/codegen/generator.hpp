#pragma once
// What every generator has in common. A generator reads the schema and its
// own Options, appends one file's text to a sink, and hands back what it
// found in the definitions; the program around it owns the sinks and
// decides how findings are shown.
#include <algorithm>
#include <vector>

#include "ast/tavrel.hpp"
#include "diag/diagnostic.hpp"
#include "util/sink.hpp"

namespace tavrel::codegen {

// Errors and warnings about the definitions, placed on the input where they
// can be. A generator that returns an error has written nothing.
using Findings = std::vector<diag::Diagnostic>;

// The shape of every generator: one function per file it writes (the C
// generator writes two, so it has two).
template <class Options>
using Generator = Findings(const ast::Tavrel& schema, const Options& options, util::Sink& out);

inline bool HasError(const Findings& findings) {
  return std::any_of(findings.begin(), findings.end(),
                     [](const diag::Diagnostic& d) { return d.severity == diag::Severity::kError; });
}

}  // namespace tavrel::codegen
