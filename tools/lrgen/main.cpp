// lrgen: writes the parser's symbols, production table, LR(1) tables and
// the tokens' display names from a grammar file.
//
//   lrgen GRAMMAR          write the generated files beside GRAMMAR
//   lrgen --check GRAMMAR  change nothing; fail if a generated file beside
//                          GRAMMAR differs from what GRAMMAR gives now
#include <filesystem>
#include <fstream>
#include <iostream>
#include <optional>
#include <sstream>
#include <string>

#include "lrgen/emit.hpp"
#include "lrgen/grammar.hpp"

namespace {

namespace fs = std::filesystem;

// Binary mode keeps line endings as they are, so main compares byte for byte. No value means the
// file could not be opened; an empty file gives an empty string.
std::optional<std::string> ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// The first line (from 1) where two texts differ.
int FirstDifferentLine(const std::string& a, const std::string& b) {
  int line = 1;
  // Also stops where the shorter text ends: "a\n" against "a\nb" gives 2.
  for (std::size_t i = 0; i < a.size() && i < b.size() && a[i] == b[i]; ++i) {
    if (a[i] == '\n') ++line;
  }
  return line;
}

int Usage() {
  std::cerr << "usage: lrgen [--check] GRAMMAR\n";
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  bool check = false;
  std::string grammarPath;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--check") {
      // The flag may stand before or after the path; a second path or an unknown option ends in
      // Usage.
      check = true;
    } else if (grammarPath.empty() && !arg.empty() && arg[0] != '-') {
      grammarPath = arg;
    } else {
      return Usage();
    }
  }
  if (grammarPath.empty()) return Usage();

  const fs::path grammar(grammarPath);
  const std::optional<std::string> text = ReadFile(grammar);
  if (!text) {
    std::cerr << "lrgen: cannot read " << grammarPath << "\n";
    return 1;
  }
  std::vector<tavrel::lrgen::Output> outputs;
  try {
    // Every output is built in memory before the loop below writes one, so a refused grammar
    // leaves the files on disk untouched.
    outputs = tavrel::lrgen::Generate(tavrel::lrgen::ReadGrammar(*text), grammar.filename().string());
  } catch (const tavrel::lrgen::Error& e) {
    std::cerr << grammarPath << ":" << (e.line > 0 ? std::to_string(e.line) + ":" : "") << " " << e.what() << "\n";
    return 1;
  }

  int status = 0;
  for (const tavrel::lrgen::Output& out : outputs) {
    const fs::path path = grammar.parent_path() / out.name;
    // A mismatch only sets the status, so one run reports every stale file; a failed write, by
    // contrast, stops at once.
    if (check) {
      const std::optional<std::string> have = ReadFile(path);
      if (!have) {
        std::cerr << "lrgen: " << path.string() << " is missing; run `make parser-tables`\n";
        status = 1;
      } else if (*have != out.text) {
        std::cerr << "lrgen: " << path.string() << ":" << FirstDifferentLine(*have, out.text) << ": differs from what "
                  << grammar.filename().string() << " gives; run `make parser-tables`\n";
        status = 1;
      }
      continue;
    }
    // An unchanged file keeps its modification time. A missing one reads as nullopt, which equals
    // no text, not even an empty one, so it gets written.
    if (ReadFile(path) == out.text) continue;
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file << out.text;
    // Closing flushes the buffer, so the test below must follow it to catch late write errors; it
    // catches a failed open too.
    file.close();
    if (!file) {
      std::cerr << "lrgen: cannot write " << path.string() << "\n";
      return 1;
    }
    std::cout << "lrgen: wrote " << path.string() << "\n";
  }
  return status;
}
