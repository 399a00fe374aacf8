/*
 * Plays a whole session in one batch: the files go to disk, the messages are joined into a single
 * input, the program runs to its end, and its output is then cut back into messages. A script is
 * fixed before the program starts, so it cannot react to an answer. Input and expected texts share
 * one replacement of marks, which makes them comparable.
 */
#include "lsp/exchange.hpp"

#include "support/files.hpp"
#include "support/process.hpp"

namespace tavrel::testing {
namespace {

std::string Replace(std::string text, char mark, const std::string& by) {
  // The search resumes behind the inserted text, so a mark inside it is not replaced again.
  for (std::size_t at = text.find(mark); at != std::string::npos; at = text.find(mark, at + by.size())) {
    text.replace(at, 1, by);
  }
  return text;
}

// "@" as the directory's URI, "$" as its path.
std::string Replace(const std::string& text, const std::string& uri) {
  return Replace(Replace(text, '@', uri), '$', uri.substr(std::string_view("file://").size()));
}

}  // namespace

json Expand(const std::string& text, const std::string& uri) { return json::parse(Replace(text, uri)); }

Conversation Converse(const std::map<std::string, std::string>& files, const std::vector<std::string>& in,
                      const std::string& dir) {
  const std::string uri = "file://" + dir;
  for (const auto& [name, text] : files) WriteFile(fs::path(dir) / name, text);
  Launch launch;
  launch.program = TAVREL_COMPANION;
  launch.argv = {"tavrel", "lsp"};
  launch.cwd = dir;
  for (const std::string& message : in) {
    if (message.rfind("RAW:", 0) == 0) {
      launch.input += message.substr(4);
    } else if (message.rfind("Content-Length", 0) == 0) {
      launch.input += message;
    } else {
      // The marks are replaced first, as the length must count the bytes really sent.
      const std::string body = Replace(message, uri);
      launch.input += "Content-Length: " + std::to_string(body.size()) + "\r\n\r\n" + body;
    }
  }
  Outcome o = Run(launch);
  Conversation c{{}, o.out, o.err, o.status};
  // Every byte of standard output belongs to a framed message.
  while (true) {
    const std::size_t end = c.rest.find("\r\n\r\n");
    constexpr std::string_view kHead = "Content-Length: ";
    if (end == std::string::npos || c.rest.compare(0, kHead.size(), kHead) != 0) break;
    const std::size_t length = std::stoul(c.rest.substr(kHead.size(), end - kHead.size()));
    // A body cut short stays in rest, where a test can see it.
    if (c.rest.size() < end + 4 + length) break;
    c.sent.push_back(json::parse(c.rest.substr(end + 4, length)));
    c.rest.erase(0, end + 4 + length);
  }
  return c;
}

}  // namespace tavrel::testing
