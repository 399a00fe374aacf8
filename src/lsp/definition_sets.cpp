#include "lsp/definition_sets.hpp"

#include <algorithm>
#include <fstream>
#include <system_error>

namespace tavrel::lsp {
namespace fs = std::filesystem;
namespace {

std::string Normal(const fs::path& p) { return p.lexically_normal().string(); }

bool Contains(const std::vector<std::string>& list, const std::string& path) {
  return std::find(list.begin(), list.end(), path) != list.end();
}

// The files a list file names, absolute; empty when there is none.
std::vector<std::string> ReadList(const fs::path& listFile) {
  std::vector<std::string> files;
  std::ifstream in(listFile);
  for (std::string line; std::getline(in, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    const std::size_t first = line.find_first_not_of(" \t");
    if (first == std::string::npos || line[first] == '#') continue;
    const std::size_t last = line.find_last_not_of(" \t");
    files.push_back(Normal(listFile.parent_path() / line.substr(first, last + 1 - first)));
  }
  return files;
}

}  // namespace

void DefinitionSets::Configure(const std::vector<std::string>& definitions) {
  configured_.clear();
  for (const std::string& d : definitions) {
    const fs::path p(d);
    configured_.push_back(Normal(p.is_absolute() || root_.empty() ? p : fs::path(root_) / p));
  }
}

std::vector<std::string> DefinitionSets::SetOf(const std::string& path, const Documents& open) const {
  if (Contains(configured_, path)) return configured_;
  const fs::path folder = fs::path(path).parent_path();
  if (std::vector<std::string> listed = ReadList(folder / kListFile); Contains(listed, path)) return listed;

  std::vector<std::string> files{path};
  std::error_code ec;
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    if (it->path().extension() == ".tavrel" && it->is_regular_file(ec)) files.push_back(Normal(it->path()));
  }
  for (const auto& [other, doc] : open.all()) {
    if (fs::path(other).parent_path() == folder && fs::path(other).extension() == ".tavrel") files.push_back(other);
  }
  std::sort(files.begin(), files.end());
  files.erase(std::unique(files.begin(), files.end()), files.end());
  return files;
}

}  // namespace tavrel::lsp
