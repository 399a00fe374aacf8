#pragma once
// The files the editor has open, by path: their unsaved text takes the
// place of the file on disk, and each keeps the URI the editor named it
// by, so that what the server sends about it names it the same way.
#include <map>
#include <optional>
#include <string>

namespace tavrel::lsp {

struct Document {
  std::string uri;
  std::string text;
  int64_t version = 0;
};

class Documents {
 public:
  void Open(const std::string& path, Document d) { open_[path] = std::move(d); }
  void Close(const std::string& path) { open_.erase(path); }
  Document* Find(const std::string& path) {
    auto it = open_.find(path);
    return it == open_.end() ? nullptr : &it->second;
  }
  const Document* Find(const std::string& path) const {
    auto it = open_.find(path);
    return it == open_.end() ? nullptr : &it->second;
  }
  // The URI to name a file by: the editor's own for an open file.
  std::string UriOf(const std::string& path) const;
  // By path, in path order.
  const std::map<std::string, Document>& all() const { return open_; }

 private:
  std::map<std::string, Document> open_;
};

}  // namespace tavrel::lsp
