#include "lsp/analysis.hpp"

#include <algorithm>
#include <filesystem>

#include "io/inputs.hpp"
#include "tavrel/network_file.hpp"
#include "util/failure.hpp"

namespace tavrel::lsp {
namespace {

// Said where check would say "no input files": a network file alone.
constexpr std::string_view kNoDefinitions =
    "no definition files to check the network against: name them in the setting 'definitions', or in a "
    "tavrel.files list beside the network file or one folder below";

}  // namespace

Analysis::Analysis(const FileSet& set, const Documents& open, const cli::FindingOptions& options)
    : paths_(set.definitions) {
  if (!set.network.empty()) {
    networkFile_ = paths_.size();
    paths_.push_back(set.network);
  }
  if (set.definitions.empty()) {
    findings_.push_back({diag::Severity::kError, std::nullopt, std::string(kNoDefinitions), {}});
    return;
  }
  std::string text;
  std::vector<diag::SourceFile> files;
  std::vector<diag::Diagnostic> unread;
  for (const std::string& path : set.definitions) {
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
  if (!unread.empty()) {
    // As check, which stops at the first file it cannot read.
    unread.resize(1);
    findings_ = std::move(unread);
    return;
  }
  loaded_ = cli::LoadText(std::move(text), std::move(files));
  findings_ = cli::Findings(loaded_, set.definitions, options);
  map_ = loaded_.map.get();
  NoteFileOrder(set.definitions);
  if (networkFile_) ReadNetwork(set.network, open);
  for (std::size_t f = 0; f < map_->FileCount(); ++f) lines_.emplace_back(TextOf(f));
  if (loaded_.schema) names_ = Names(*loaded_.schema, network());
}

// A struct or enum used in one file and defined in a later one: the
// fault is the order of the files, which an editor chose (by default the
// folder's files in name order), so the finding says which order it was.
void Analysis::NoteFileOrder(const std::vector<std::string>& definitions) {
  for (diag::Diagnostic& d : findings_) {
    if (!d.at || d.notes.size() != 1 || !d.notes[0].at) continue;
    if (d.text.find(" must be defined above the messages that use it") == std::string::npos) continue;
    if (map_->Locate(d.notes[0].at->offset).file <= map_->Locate(d.at->offset).file) continue;
    std::string order;
    for (const std::string& path : definitions) {
      order += order.empty() ? "" : ", ";
      order += std::filesystem::path(path).filename().string();
    }
    d.notes.push_back({diag::Severity::kNote, std::nullopt,
                       "the files are read in this order: " + order +
                           "; a tavrel.files list beside them or the editor's settings name another",
                       {}});
  }
}

// As check -network: checked only against accepted definitions, its
// findings after theirs. The file's text is joined even when it is not
// checked or cannot be read, so that every file of the set has its place.
void Analysis::ReadNetwork(const std::string& path, const Documents& open) {
  std::string text;
  if (const Document* d = open.Find(path)) {
    text = d->text;
  } else {
    try {
      text = io::ReadInputs({path});
    } catch (const util::Failure& failure) {
      if (loaded_.schema) findings_.push_back({diag::Severity::kError, std::nullopt, failure.what(), {}});
      cli::NetworkRead read = cli::ReadNetworkText(path, "", *loaded_.map, nullptr);
      joined_ = std::move(read.map);
      map_ = joined_.get();
      return;
    }
  }
  cli::NetworkRead read =
      cli::ReadNetworkText(path, std::move(text), *loaded_.map, loaded_.schema ? &*loaded_.schema : nullptr);
  for (network::Finding& f : read.found) findings_.push_back(std::move(f.diagnostic));
  joined_ = std::move(read.map);
  map_ = joined_.get();
  network_ = std::move(read.parsed);
}

std::optional<std::size_t> Analysis::FileOf(const std::string& path) const {
  auto it = std::find(paths_.begin(), paths_.end(), path);
  if (it == paths_.end()) return std::nullopt;
  return static_cast<std::size_t>(it - paths_.begin());
}

std::string_view Analysis::TextOf(std::size_t file) const {
  if (map_ == nullptr) return {};
  const int64_t start = map_->FileStart(file);
  return map_->text().substr(static_cast<std::size_t>(start), static_cast<std::size_t>(map_->FileEnd(file) - start));
}

Place Analysis::PlaceOf(int64_t offset) const {
  const std::size_t file = map_->Locate(offset).file;
  return {file, lines_[file].At(offset - map_->FileStart(file))};
}

Position Analysis::EndOf(std::size_t file, int64_t end) const {
  end = std::clamp(end, map_->FileStart(file), map_->FileEnd(file));
  return lines_[file].At(end - map_->FileStart(file));
}

int64_t Analysis::OffsetOf(std::size_t file, Position p) const {
  if (lines_.empty()) return 0;
  return map_->FileStart(file) + lines_[file].Offset(p);
}

}  // namespace tavrel::lsp
