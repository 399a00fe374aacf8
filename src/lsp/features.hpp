#pragma once
// The answers of the language features, each over one analysed set and a
// file of it (features' own files: diagnostics.cpp, hover.cpp,
// navigation.cpp, symbols.cpp, completion.cpp, code_actions.cpp). JSON as
// the protocol's result types.
#include <cstddef>
#include <string>

#include <nlohmann/json.hpp>

#include "lsp/analysis.hpp"

namespace tavrel::lsp {

using nlohmann::json;

// The diagnostic `code` of a finding: a warning's name, which tavrel check
// prints after its text as "[-WNAME]" and its -W options select it by;
// none (null) for an error. The one place that says what identifies a
// rule.
json DiagnosticCode(const diag::Diagnostic& d);

// publishDiagnostics' diagnostics for each file of the set, in the set's
// order. A finding without a place (a file that could not be read) is
// put at the start of every open file of the set.
std::vector<json> DiagnosticsByFile(const Analysis& a, const Documents& open);

// Range of a span of the joined text.
json RangeOf(const Analysis& a, util::Span span);
json LocationOf(const Analysis& a, util::Span span, const Documents& open);

// A field's type as written, an enum's with its carrier: "[4] struct Cell".
std::string FieldType(const ast::Element& field);

json Hover(const Analysis& a, std::size_t file, Position at);
json Definition(const Analysis& a, std::size_t file, Position at, const Documents& open);
json References(const Analysis& a, std::size_t file, Position at, bool withDeclaration, const Documents& open);
json DocumentSymbols(const Analysis& a, std::size_t file);
json Completion(const Analysis& a, std::size_t file, Position at);
// The quick fixes of the findings in `file` that overlap `range`'s
// offsets [from, to] and suggest a name ("did you mean 'X'?").
json CodeActions(const Analysis& a, std::size_t file, Position from, Position to, const Documents& open);

}  // namespace tavrel::lsp
