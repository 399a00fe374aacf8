#pragma once
// Which definition files are read together, in which order, and with
// which network file, for a file the editor opened. tavrelgen reads the
// files it is given joined in order, and a type is known only after its
// definition, so the order matters. For a definition file, in the order of
// precedence:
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
// Its network file: the configured "network" (for a file of the
// configured list, or for any file when no list is configured); else the
// `.tavnet` line of a list file that names it; else the one `.tavnet` file
// of its folder that no list file names, when there is exactly one.
// A network file is read with: the configured list when it is the
// configured network; else the set of an open definition file whose
// network it is; else the files of a list file that names it, in its
// folder or in a folder of its folder; else the `.tavrel` files of its
// folder.
#include <filesystem>
#include <string>
#include <vector>

#include "lsp/documents.hpp"

namespace tavrel::lsp {

inline constexpr std::string_view kListFile = "tavrel.files";
inline constexpr std::string_view kNetworkExtension = ".tavnet";

struct FileSet {
  std::vector<std::string> definitions;  // in order
  std::string network;                   // "" without one
  bool operator==(const FileSet&) const = default;
};

// A network file, by its name.
bool IsNetworkFile(const std::string& path);

class DefinitionSets {
 public:
  // `root` is the workspace root's path ("" without one).
  void SetRoot(std::string root) { root_ = std::move(root); }
  // The configured list; paths made absolute against the root.
  void Configure(const std::vector<std::string>& definitions);
  // The configured network file ("" for none), made absolute likewise.
  void ConfigureNetwork(const std::string& network);
  // The set `path` (absolute) is read with; it holds `path`.
  FileSet SetOf(const std::string& path, const Documents& open) const;

 private:
  std::string Absolute(const std::string& path) const;
  std::vector<std::string> DefinitionsOf(const std::string& path, const Documents& open) const;
  std::string NetworkOf(const std::string& path, const Documents& open) const;
  FileSet SetOfNetwork(const std::string& path, const Documents& open) const;

  std::string root_;
  std::vector<std::string> configured_;
  std::string network_;
};

}  // namespace tavrel::lsp
