/*
 * Falls back to a URI built from the path for unopened files.
 */
#include "lsp/documents.hpp"

#include "lsp/uri.hpp"

namespace tavrel::lsp {

std::string Documents::UriOf(const std::string& path) const {
  const Document* d = Find(path);
  return d != nullptr ? d->uri : UriOfPath(path);
}

}  // namespace tavrel::lsp
