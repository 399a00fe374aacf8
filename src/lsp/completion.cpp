// Completion of the word being typed, from the words before it on its line
// and the block it is in. Read from the text, not the schema: while a
// definition is typed the parse fails, and the names defined so far are
// still wanted.
#include <algorithm>
#include <cctype>

#include "lsp/features.hpp"
#include "wire/basetype.hpp"
#include "wire/route.hpp"

namespace tavrel::lsp {
namespace {

// The protocol's CompletionItemKind.
constexpr int kMessageKind = 7, kKeyword = 14, kEnumKind = 13, kStructKind = 22, kTypeKind = 25, kConstantKind = 21;

std::vector<std::string_view> Words(std::string_view line) {
  std::vector<std::string_view> words;
  std::size_t at = 0;
  while (true) {
    at = line.find_first_not_of(" \t\r", at);
    if (at == std::string_view::npos) break;
    const std::size_t end = std::min(line.find_first_of(" \t\r", at), line.size());
    words.push_back(line.substr(at, end - at));
    at = end;
  }
  return words;
}

// The text of one file up to the cursor, with comments taken out: the
// keyword of the block the cursor is in ("" outside one), and the line
// before the cursor.
struct Context {
  std::string block;
  std::string line;
};

Context Read(std::string_view text) {
  Context c;
  std::string statement;  // the words at depth 0 since the last block
  int depth = 0;
  bool comment = false;
  for (char ch : text) {
    if (ch == '\n') {
      comment = false;
      c.line.clear();
      if (depth == 0) statement += ' ';
      continue;
    }
    if (comment) continue;
    if (ch == '#') {
      comment = true;
      continue;
    }
    c.line += ch;
    if (ch == '{') {
      if (depth++ == 0) {
        const auto words = Words(statement);
        c.block = words.empty() ? "" : std::string(words.front());
      }
    } else if (ch == '}') {
      if (depth > 0 && --depth == 0) statement.clear();
    } else if (depth == 0) {
      statement += ch;
    }
  }
  if (depth == 0) c.block.clear();
  return c;
}

// The structs or enums defined in `text`: the word after the keyword that
// starts a line.
std::vector<std::string> Defined(std::string_view text, std::string_view keyword) {
  std::vector<std::string> names;
  std::size_t at = 0;
  while (at < text.size()) {
    const std::size_t end = std::min(text.find('\n', at), text.size());
    const auto words = Words(text.substr(at, end - at));
    if (words.size() >= 2 && words[0] == keyword && words[1] != "{") {
      std::string name(words[1]);
      if (const std::size_t brace = name.find('{'); brace != std::string::npos) name.resize(brace);
      if (!name.empty() && std::find(names.begin(), names.end(), name) == names.end()) names.push_back(name);
    }
    at = end + 1;
  }
  return names;
}

// In the network file: 'node' outside a node; inside one, the list
// words and every message the definitions (the text before the network
// file's) name.
json NetworkCompletion(std::string_view definitions, const Context& c) {
  json items = json::array();
  auto add = [&](std::string_view label, int kind) { items.push_back({{"label", label}, {"kind", kind}}); };
  if (c.block.empty()) {
    if (Words(c.line).size() <= 1) add("node", kKeyword);
    return items;
  }
  add("receive", kKeyword);
  add("send", kKeyword);
  for (const std::string& m : Defined(definitions, "message")) add(m, kMessageKind);
  return items;
}

}  // namespace

json Completion(const Analysis& a, std::size_t file, Position at) {
  // The joined text up to the cursor: names defined in earlier files count.
  std::string_view before;
  std::string_view own;
  if (a.map() != nullptr) {
    const int64_t offset = a.OffsetOf(file, at);
    before = a.map()->text().substr(0, static_cast<std::size_t>(offset));
    own = before.substr(static_cast<std::size_t>(a.map()->FileStart(file)));
  }
  const Context c = Read(own);
  if (a.networkFile() == file) return NetworkCompletion(before, c);
  std::vector<std::string_view> words = Words(c.line);
  // The word being typed is completed, not read.
  if (!c.line.empty() && !std::isspace(static_cast<unsigned char>(c.line.back())) && !words.empty()) words.pop_back();

  json items = json::array();
  auto add = [&](std::string_view label, int kind) { items.push_back({{"label", label}, {"kind", kind}}); };
  auto baseTypes = [&] {
    for (const wire::BaseTypeRow& row : wire::kBaseTypes) add(row.word, kTypeKind);
  };
  auto names = [&](std::string_view keyword, int kind) {
    for (const std::string& n : Defined(before, keyword)) add(n, kind);
  };
  const bool array = words.size() >= 2 && words[1].substr(0, 1) == "[";
  if (c.block.empty()) {
    if (words.empty()) {
      for (std::string_view k : {"struct", "enum", "message"}) add(k, kKeyword);
    } else if (words.size() == 1 && words[0] == "}") {
      for (const wire::RouteRow& row : wire::kRouteTags) add(row.tag, kConstantKind);
    } else if (words.size() == 2 && words[0] == "enum") {
      baseTypes();
    }
  } else if (words.size() == 1) {
    baseTypes();
    if (c.block == "message") {
      add("struct", kKeyword);
      add("enum", kKeyword);
    }
  } else if (c.block == "message" && words.size() == 2 && words[1] == "struct") {
    names("struct", kStructKind);
  } else if (c.block == "message" && words.size() == 2 && words[1] == "enum") {
    names("enum", kEnumKind);
  } else if (c.block == "message" && array && words.size() == 2) {
    baseTypes();
    add("struct", kKeyword);
  } else if (c.block == "message" && array && words.size() == 3 && words[2] == "struct") {
    names("struct", kStructKind);
  }
  return items;
}

}  // namespace tavrel::lsp
