// Quick fixes: a finding that suggests a name ("did you mean 'X'?") is
// fixed by writing that name over the text it is about.
#include <regex>

#include "lsp/features.hpp"

namespace tavrel::lsp {

json CodeActions(const Analysis& a, std::size_t file, Position from, Position to, const Documents& open) {
  json actions = json::array();
  if (a.map() == nullptr) return actions;
  static const std::regex kSuggestion(R"(did you mean '([^']*)'\?)");
  const int64_t start = a.OffsetOf(file, from), end = a.OffsetOf(file, to);
  const std::vector<json> published = DiagnosticsByFile(a, open);
  std::size_t index = 0;  // of the finding among the file's diagnostics
  for (const diag::Diagnostic& d : a.findings()) {
    if (!d.at || a.PlaceOf(d.at->offset).file != file) continue;
    const json& diagnostic = published[file][index++];
    std::smatch m;
    if (d.at->offset > end || d.at->end() < start || !std::regex_search(d.text, m, kSuggestion)) continue;
    const std::string name = m[1].str();
    json edit = {{"range", RangeOf(a, *d.at)}, {"newText", name}};
    actions.push_back({{"title", "Change to '" + name + "'"},
                       {"kind", "quickfix"},
                       {"diagnostics", json::array({diagnostic})},
                       {"isPreferred", true},
                       {"edit", {{"changes", {{open.UriOf(a.paths()[file]), json::array({edit})}}}}}});
  }
  return actions;
}

}  // namespace tavrel::lsp
