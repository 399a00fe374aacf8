// The fenced blocks of a Markdown document, for the tests that hold the
// documents to the tool: a block's info string says what it holds
// (console: a shell transcript, sh: commands to paste, c, cmake, tavrel,
// text ...), and a marker line right before it ties it to a file.
#pragma once

#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace tavrel::testing::docs {

struct Block {
  std::string info;  // the fence's info string
  int line;          // line of the opening fence
  std::string body;  // the lines between the fences, each ended by a line feed
  std::string sameAs;  // PATH of a preceding "<!-- same as PATH -->", or empty
  std::string writeAs;  // NAME of a preceding "<!-- write: NAME -->", or empty
};

// The argument of a "<!-- KEY ARGUMENT -->" line, or nothing.
inline std::optional<std::string> Marker(const std::string& line, const std::string& key) {
  const std::string open = "<!-- " + key + " ", close = " -->";
  if (line.size() > open.size() + close.size() && line.rfind(open, 0) == 0 &&
      line.compare(line.size() - close.size(), close.size(), close) == 0) {
    return line.substr(open.size(), line.size() - open.size() - close.size());
  }
  return std::nullopt;
}

inline std::vector<Block> FencedBlocks(const std::string& markdown) {
  std::vector<Block> blocks;
  std::istringstream in(markdown);
  std::string line, sameAs, writeAs;
  Block* open = nullptr;
  for (int n = 1; std::getline(in, line); ++n) {
    if (open == nullptr) {
      if (auto path = Marker(line, "same as")) {
        sameAs = *path;
      } else if (auto name = Marker(line, "write:")) {
        writeAs = *name;
      } else if (line.rfind("```", 0) == 0) {
        blocks.push_back({line.substr(3), n, "", sameAs, writeAs});
        open = &blocks.back();
        sameAs.clear();
        writeAs.clear();
      } else if (!line.empty()) {
        sameAs.clear();
        writeAs.clear();
      }
    } else if (line == "```") {
      open = nullptr;
    } else {
      open->body += line + "\n";
    }
  }
  EXPECT_EQ(open, nullptr) << "unclosed block";
  return blocks;
}

}  // namespace tavrel::testing::docs
