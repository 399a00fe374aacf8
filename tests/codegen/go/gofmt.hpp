#pragma once
// gofmt over many texts in one run, for comparing the generator's layout
// and refusals with gofmt's.
#include <cstddef>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "support/gotool.hpp"

namespace gotool {

// What gofmt made of one text: the formatted text, or its first error
// without the file name ("5:6: expected ...").
struct Gofmt {
  std::optional<std::string> formatted;
  std::string firstError;
};

// One gofmt run over all texts (as files in `dir`, rewritten in place).
inline std::vector<Gofmt> GofmtAll(const std::string& gofmt, const fs::path& dir,
                                   const std::vector<std::string>& texts) {
  std::vector<std::string> argv = {gofmt, "-w"};
  for (std::size_t i = 0; i < texts.size(); ++i) {
    std::string name = "c" + std::to_string(i) + ".go";
    tavrel::testing::WriteFile(dir / name, texts[i]);
    argv.push_back(name);
  }
  tavrel::testing::Outcome run = Run(argv, dir);
  std::map<std::size_t, std::string> first;
  std::stringstream lines(run.out + run.err);
  for (std::string line; std::getline(lines, line);) {
    std::size_t colon = line.find(".go:");
    if (line.size() > 1 && line[0] == 'c' && colon != std::string::npos) {
      first.try_emplace(std::stoul(line.substr(1, colon - 1)), line.substr(colon + 4));
    } else {
      ADD_FAILURE() << "unexpected gofmt output: " << line;
    }
  }
  std::vector<Gofmt> results(texts.size());
  for (std::size_t i = 0; i < texts.size(); ++i) {
    if (auto it = first.find(i); it != first.end()) {
      results[i].firstError = it->second;
    } else {
      results[i].formatted = tavrel::testing::ReadFile(dir / ("c" + std::to_string(i) + ".go"));
    }
  }
  return results;
}

}  // namespace gotool
