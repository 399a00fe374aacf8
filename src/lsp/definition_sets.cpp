/*
 * Resolves one path to the files it is read with, trying each source in turn until one fits. SetOf
 * splits on the extension: a definition file gets its list from DefinitionsOf and its network from
 * NetworkOf, while a network file goes the other way, through the sets of the open definition
 * files. Paths are compared as plain strings, so those from lists and folders are normalised
 * first. List files and folders are read again when a lookup needs them, with nothing kept between
 * calls but the configuration. SetRoot has to run before Configure and ConfigureNetwork, which
 * resolve relative paths at once.
 */
#include "lsp/definition_sets.hpp"

#include <algorithm>
#include <fstream>
#include <optional>
#include <system_error>

namespace tavrel::lsp {
namespace fs = std::filesystem;
namespace {

// Works on the text alone: "a/./b/../c" becomes "a/c", and links on disk are not followed.
std::string Normal(const fs::path& p) { return p.lexically_normal().string(); }

bool Contains(const std::vector<std::string>& list, const std::string& path) {
  return std::find(list.begin(), list.end(), path) != list.end();
}

// A list file: the definition files it names, absolute and in order, and
// the network file among its lines; empty when there is none.
FileSet ReadList(const fs::path& listFile) {
  FileSet set;
  std::ifstream in(listFile);
  for (std::string line; std::getline(in, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    const std::size_t first = line.find_first_not_of(" \t");
    if (first == std::string::npos || line[first] == '#') continue;
    const std::size_t last = line.find_last_not_of(" \t");
    // An absolute line replaces the folder instead of being added to it, by the rule of the path's
    // '/' operator.
    std::string file = Normal(listFile.parent_path() / line.substr(first, last + 1 - first));
    if (IsNetworkFile(file)) {
      // With several network lines, the last one stands.
      set.network = std::move(file);
    } else {
      set.definitions.push_back(std::move(file));
    }
  }
  return set;
}

// The files of a folder with an extension, on disk or open, in byte order
// of their names.
std::vector<std::string> FolderFiles(const fs::path& folder, std::string_view extension, const Documents& open) {
  std::vector<std::string> files;
  std::error_code ec;
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    if (it->path().extension() == extension && it->is_regular_file(ec)) files.push_back(Normal(it->path()));
  }
  // An open file may not be on disk yet; one that is both gets listed twice here, and the sort and
  // unique below leave it once.
  for (const auto& [other, doc] : open.all()) {
    if (fs::path(other).parent_path() == folder && fs::path(other).extension() == extension) files.push_back(other);
  }
  std::sort(files.begin(), files.end());
  files.erase(std::unique(files.begin(), files.end()), files.end());
  return files;
}

// The list file that names a network file, beside it or in a folder of its
// folder: the network of several folders of definitions often lies above
// them.
std::optional<FileSet> ListNaming(const std::string& network) {
  const fs::path folder = fs::path(network).parent_path();
  std::vector<fs::path> lists{folder / kListFile};
  std::error_code ec;
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    if (it->is_directory(ec)) lists.push_back(it->path() / kListFile);
  }
  // The first entry stays out of the sort, so a list beside the network file wins over those in
  // subfolders; the rest are sorted because a directory is walked in no fixed order.
  std::sort(lists.begin() + 1, lists.end());
  for (const fs::path& list : lists) {
    // A list file that does not exist reads as an empty set, whose network "" does not match.
    if (FileSet listed = ReadList(list); listed.network == network) return listed;
  }
  return std::nullopt;
}

}  // namespace

bool IsNetworkFile(const std::string& path) { return fs::path(path).extension() == kNetworkExtension; }

std::string DefinitionSets::Absolute(const std::string& path) const {
  const fs::path p(path);
  return Normal(p.is_absolute() || root_.empty() ? p : fs::path(root_) / p);
}

void DefinitionSets::Configure(const std::vector<std::string>& definitions) {
  configured_.clear();
  for (const std::string& d : definitions) configured_.push_back(Absolute(d));
}

void DefinitionSets::ConfigureNetwork(const std::string& network) {
  network_ = network.empty() ? std::string() : Absolute(network);
}

FileSet DefinitionSets::SetOf(const std::string& path, const Documents& open) const {
  if (IsNetworkFile(path)) return SetOfNetwork(path, open);
  return {DefinitionsOf(path, open), NetworkOf(path, open)};
}

std::vector<std::string> DefinitionSets::DefinitionsOf(const std::string& path, const Documents& open) const {
  if (Contains(configured_, path)) return configured_;
  const fs::path folder = fs::path(path).parent_path();
  if (FileSet listed = ReadList(folder / kListFile); Contains(listed.definitions, path)) return listed.definitions;
  std::vector<std::string> files = FolderFiles(folder, ".tavrel", open);
  // The set has to hold the path asked about, even when it is neither on disk nor open.
  if (!Contains(files, path)) {
    files.push_back(path);
    std::sort(files.begin(), files.end());
  }
  return files;
}

std::string DefinitionSets::NetworkOf(const std::string& path, const Documents& open) const {
  if (!network_.empty() && (configured_.empty() || Contains(configured_, path))) return network_;
  const fs::path folder = fs::path(path).parent_path();
  // A list that names the file settles the matter: without a network line the answer is "", and
  // the folder is not searched.
  if (FileSet listed = ReadList(folder / kListFile); Contains(listed.definitions, path)) return listed.network;
  // A network file a list names belongs to that list's definitions.
  std::vector<std::string> networks = FolderFiles(folder, kNetworkExtension, open);
  std::erase_if(networks, [](const std::string& n) { return ListNaming(n).has_value(); });
  return networks.size() == 1 ? networks.front() : std::string();
}

FileSet DefinitionSets::SetOfNetwork(const std::string& path, const Documents& open) const {
  if (path == network_ && !configured_.empty()) return {configured_, path};
  for (const auto& [other, doc] : open.all()) {
    // SetOf on a network file would come straight back here and never end.
    if (IsNetworkFile(other)) continue;
    if (FileSet set = SetOf(other, open); set.network == path) return set;
  }
  if (std::optional<FileSet> listed = ListNaming(path)) return *listed;
  return {FolderFiles(fs::path(path).parent_path(), ".tavrel", open), path};
}

}  // namespace tavrel::lsp
