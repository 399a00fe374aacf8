#include "lsp/analysis.hpp"

#include <algorithm>

#include "io/inputs.hpp"
#include "util/failure.hpp"

namespace tavrel::lsp {

Analysis::Analysis(std::vector<std::string> paths, const Documents& open, const cli::FindingOptions& options)
    : paths_(std::move(paths)) {
  std::string text;
  std::vector<diag::SourceFile> files;
  std::vector<diag::Diagnostic> unread;
  for (const std::string& path : paths_) {
    std::size_t size = 0;
    if (const Document* d = open.Find(path)) {
      text += d->text;
      size = d->text.size();
    } else {
      try {
        io::JoinedInputs read = io::ReadJoinedInputs({path});
        text += read.text;
        size = read.text.size();
      } catch (const util::Failure& failure) {
        unread.push_back({diag::Severity::kError, std::nullopt, failure.what(), {}});
      }
    }
    files.push_back({path, size});
  }
  if (unread.empty()) {
    loaded_ = cli::LoadText(std::move(text), std::move(files));
    findings_ = cli::Findings(loaded_, paths_, options);
    for (std::size_t f = 0; f < paths_.size(); ++f) lines_.emplace_back(TextOf(f));
    if (loaded_.schema) names_ = Names(*loaded_.schema);
  } else {
    // As check, which stops at the first file it cannot read.
    unread.resize(1);
    findings_ = std::move(unread);
  }
}

std::optional<std::size_t> Analysis::FileOf(const std::string& path) const {
  auto it = std::find(paths_.begin(), paths_.end(), path);
  if (it == paths_.end()) return std::nullopt;
  return static_cast<std::size_t>(it - paths_.begin());
}

std::string_view Analysis::TextOf(std::size_t file) const {
  if (!loaded_.map) return {};
  const int64_t start = loaded_.map->FileStart(file);
  return loaded_.map->text().substr(static_cast<std::size_t>(start),
                                    static_cast<std::size_t>(loaded_.map->FileEnd(file) - start));
}

Place Analysis::PlaceOf(int64_t offset) const {
  const std::size_t file = loaded_.map->Locate(offset).file;
  return {file, lines_[file].At(offset - loaded_.map->FileStart(file))};
}

Position Analysis::EndOf(std::size_t file, int64_t end) const {
  end = std::clamp(end, loaded_.map->FileStart(file), loaded_.map->FileEnd(file));
  return lines_[file].At(end - loaded_.map->FileStart(file));
}

int64_t Analysis::OffsetOf(std::size_t file, Position p) const {
  if (lines_.empty()) return 0;
  return loaded_.map->FileStart(file) + lines_[file].Offset(p);
}

}  // namespace tavrel::lsp
