#pragma once
// A scripted conversation with `tavrel lsp`: files on disk, the client's
// messages in, every message the server sent out, parsed. In the texts,
// "@" stands for the URI of the run directory (file:///tmp/...), "$" for
// its path.
#include <map>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace tavrel::testing {

using nlohmann::json;

struct Conversation {
  std::vector<json> sent;  // the server's messages, in order
  std::string rest;        // standard output left over after the last whole message
  std::string err;
  int status = -1;
};

// `in` holds JSON texts, framed here, or raw bytes sent as they are when
// they start with "Content-Length" or "RAW:" (the prefix taken off).
Conversation Converse(const std::map<std::string, std::string>& files, const std::vector<std::string>& in,
                      const std::string& dir);

// A text with every "@" replaced by `uri` ("file://" and the directory's
// path) and every "$" by the path, parsed.
json Expand(const std::string& text, const std::string& uri);

}  // namespace tavrel::testing
