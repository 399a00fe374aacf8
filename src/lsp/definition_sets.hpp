#pragma once
// Which definition files are read together, in which order, for a file
// the editor opened. tavrelgen reads the files it is given joined in
// order, and a type is known only after its definition, so the order
// matters. In the order of precedence:
//   1. the editor's configuration: "definitions", the ordered list of
//      files (absolute paths or file: URIs, or paths relative to the
//      workspace root), given as
//      initializationOptions or in workspace/didChangeConfiguration's
//      settings (whole, or under "tavrel"); a file of the list is read
//      with the whole list;
//   2. a list file `tavrel.files` in the file's folder that names it: one
//      file per line, relative to the list file, blank lines and lines
//      starting with '#' left out;
//   3. every `.tavrel` file of the file's folder, on disk or open in the
//      editor, in byte order of their names.
#include <filesystem>
#include <string>
#include <vector>

#include "lsp/documents.hpp"

namespace tavrel::lsp {

inline constexpr std::string_view kListFile = "tavrel.files";

class DefinitionSets {
 public:
  // `root` is the workspace root's path ("" without one).
  void SetRoot(std::string root) { root_ = std::move(root); }
  // The configured list; paths made absolute against the root.
  void Configure(const std::vector<std::string>& definitions);
  // The set `path` (absolute) is read with, in order; it holds `path`.
  std::vector<std::string> SetOf(const std::string& path, const Documents& open) const;

 private:
  std::string root_;
  std::vector<std::string> configured_;
};

}  // namespace tavrel::lsp
