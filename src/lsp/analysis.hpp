#pragma once
// One definition set read as `tavrel check` reads it, with the editor's
// unsaved texts in place of the files on disk: the findings, the schema
// when it was accepted, the names of the definitions and where they stand,
// and the conversion between offsets of the joined text and the files'
// places as the protocol counts them.
#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "diag/diagnostic.hpp"
#include "lsp/documents.hpp"
#include "lsp/names.hpp"
#include "lsp/positions.hpp"
#include "tavrel/findings.hpp"
#include "tavrel/loader.hpp"

namespace tavrel::lsp {

struct Place {
  std::size_t file;
  Position at;
};

class Analysis {
 public:
  // Reads the files of `paths` (open ones from `open`) and finds what
  // `tavrel check` reports on them.
  Analysis(std::vector<std::string> paths, const Documents& open, const cli::FindingOptions& options);
  Analysis(const Analysis&) = delete;
  Analysis& operator=(const Analysis&) = delete;

  const std::vector<std::string>& paths() const { return paths_; }
  std::optional<std::size_t> FileOf(const std::string& path) const;
  // Findings as check reports them; those without a place could not read a file.
  const std::vector<diag::Diagnostic>& findings() const { return findings_; }
  const ast::Tavrel* schema() const { return loaded_.schema ? &*loaded_.schema : nullptr; }
  const diag::SourceMap* map() const { return loaded_.map.get(); }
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
  std::vector<std::string> paths_;
  cli::Loaded loaded_;
  std::vector<diag::Diagnostic> findings_;
  std::vector<LineIndex> lines_;  // per file; none when a file could not be read
  Names names_;
};

}  // namespace tavrel::lsp
