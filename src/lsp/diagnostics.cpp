/*
 * Turns the findings of an analysed set into the protocol's diagnostics, grouped by file.
 * DiagnosticsByFile builds each one with the helpers above it, which turn spans of the joined text
 * into a file and a line range.
 */
#include "lsp/features.hpp"
#include "lsp/uri.hpp"

namespace tavrel::lsp {
namespace {

// The protocol's DiagnosticSeverity.
int SeverityNumber(diag::Severity s) {
  switch (s) {
    case diag::Severity::kError:
      return 1;
    case diag::Severity::kWarning:
      return 2;
    case diag::Severity::kNote:
      break;
  }
  return 3;
}

}  // namespace

json DiagnosticCode(const diag::Diagnostic& d) {
  if (d.warning.empty()) return nullptr;
  return std::string(d.warning);
}

json RangeOf(const Analysis& a, util::Span span) {
  const Place start = a.PlaceOf(span.offset);
  // The end is placed in the start's file, since an offset where two files meet could otherwise
  // count as the next one's.
  const Position end = a.EndOf(start.file, span.end());
  return {{"start", {{"line", start.at.line}, {"character", start.at.character}}},
          {"end", {{"line", end.line}, {"character", end.character}}}};
}

json LocationOf(const Analysis& a, util::Span span, const Documents& open) {
  return {{"uri", open.UriOf(a.paths()[a.PlaceOf(span.offset).file])}, {"range", RangeOf(a, span)}};
}

std::vector<json> DiagnosticsByFile(const Analysis& a, const Documents& open) {
  // A file without findings keeps its empty array, so the indexes match those of paths().
  std::vector<json> byFile(a.paths().size(), json::array());
  for (const diag::Diagnostic& d : a.findings()) {
    json out = {{"severity", SeverityNumber(d.severity)}, {"source", "tavrel"}, {"message", d.text}};
    if (json code = DiagnosticCode(d); !code.is_null()) out["code"] = code;
    if (!d.at) {
      out["range"] = {{"start", {{"line", 0}, {"character", 0}}}, {"end", {{"line", 0}, {"character", 0}}}};
      for (std::size_t f = 0; f < a.paths().size(); ++f) {
        // Copied, not moved, as several open files may take the same finding.
        if (open.Find(a.paths()[f]) != nullptr) byFile[f].push_back(out);
      }
      continue;
    }
    out["range"] = RangeOf(a, *d.at);
    if (!d.notes.empty()) {
      json related = json::array();
      for (const diag::Diagnostic& note : d.notes) {
        // A note without a place of its own points at its finding.
        const util::Span at = note.at ? *note.at : *d.at;
        related.push_back({{"location", LocationOf(a, at, open)}, {"message", note.text}});
      }
      out["relatedInformation"] = std::move(related);
    }
    byFile[a.PlaceOf(d.at->offset).file].push_back(std::move(out));
  }
  return byFile;
}

}  // namespace tavrel::lsp
