#pragma once
// One definition set read as `tavrel check` reads it (with -network when
// the set has a network file), with the editor's unsaved texts in place of
// the files on disk: the findings, the schema when it was accepted, the
// network as parsed, the names of the definitions and of the network and
// where they stand, and the conversion between offsets of the joined text
// and the files' places as the protocol counts them. The network file is
// the last file of the joined text, as check joins it.
#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "diag/diagnostic.hpp"
#include "lsp/definition_sets.hpp"
#include "lsp/documents.hpp"
#include "lsp/names.hpp"
#include "lsp/positions.hpp"
#include "network/network.hpp"
#include "tavrel/findings.hpp"
#include "tavrel/loader.hpp"

namespace tavrel::lsp {

struct Place {
  std::size_t file;
  Position at;
};

class Analysis {
 public:
  // Reads the files of `set` (open ones from `open`) and finds what
  // `tavrel check` reports on them.
  Analysis(const FileSet& set, const Documents& open, const cli::FindingOptions& options);
  Analysis(const Analysis&) = delete;
  Analysis& operator=(const Analysis&) = delete;

  // The definition files in order, then the network file.
  const std::vector<std::string>& paths() const { return paths_; }
  // The network file's index in paths(), if the set has one.
  std::optional<std::size_t> networkFile() const { return networkFile_; }
  std::optional<std::size_t> FileOf(const std::string& path) const;
  // Findings as check reports them; those without a place could not read a file.
  const std::vector<diag::Diagnostic>& findings() const { return findings_; }
  const ast::Tavrel* schema() const { return loaded_.schema ? &*loaded_.schema : nullptr; }
  const diag::SourceMap* map() const { return map_; }
  // The network when its file parsed (checked or not); none without a schema.
  const network::Network* network() const { return network_ ? &*network_ : nullptr; }
  // Empty without a schema.
  const Names& names() const { return names_; }

  // Where an offset of the joined text lies; a span's end lies in the file
  // of its start (its last place there).
  Place PlaceOf(int64_t offset) const;
  Position EndOf(std::size_t file, int64_t end) const;
  // The offset in the joined text of a place in a file.
  int64_t OffsetOf(std::size_t file, Position p) const;
  // A file's own text.
  std::string_view TextOf(std::size_t file) const;

 private:
  void NoteFileOrder(const std::vector<std::string>& definitions);
  void ReadNetwork(const std::string& path, const Documents& open);

  std::vector<std::string> paths_;
  std::optional<std::size_t> networkFile_;
  cli::Loaded loaded_;
  std::unique_ptr<diag::SourceMap> joined_;  // the definitions and the network file
  const diag::SourceMap* map_ = nullptr;     // joined_, or the definitions' alone
  std::optional<network::Network> network_;
  std::vector<diag::Diagnostic> findings_;
  std::vector<LineIndex> lines_;  // per file; none when a file could not be read
  Names names_;
};

}  // namespace tavrel::lsp
