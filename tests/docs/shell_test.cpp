// The commands the documents give a reader to paste are run as written.
// Every fenced block of the pages below says what it holds in its info
// string; a block of commands is ```sh, and the test runs the ```sh blocks
// of a page in order, as one script that stops at the first failing
// command, from the top of a fresh copy of the source tree, which is where
// these pages say to run them. A page's blocks build and install the
// programs, so each page is one test and takes minutes.
//
// What the test changes, and why:
// - the install prefix /opt/tavrelgen, which needs root, becomes a
//   directory of the test (the same absolute form, so a relative path
//   cannot slip through);
// - HOME is a directory of the test, holding what the pages take for
//   granted there (VS Code's extensions folder), so ~ paths touch nothing
//   of the user's;
// - builds go through ccache when it is installed (CMake's launcher
//   variables in the environment), so that the pages' builds do not cost a
//   full compile each time.
//
// Not run, and marked ```sh not-run: `make test` (it runs this suite, and
// installs Debian packages), lines for a reader's own files
// (`source /path/to/...` in a ~/.bashrc), and a live bus (candump on
// can0). A block marked ```sh requires=PROGRAM needs a program that is not
// always installed (the Arm cross compiler): without it, the page is
// skipped.
#include <gtest/gtest.h>

#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "docs/fences.hpp"
#include "support/files.hpp"
#include "support/process.hpp"

namespace {

namespace fs = std::filesystem;
using tavrel::testing::ReadFile;
using tavrel::testing::WriteFile;
using tavrel::testing::docs::Block;
using tavrel::testing::docs::FencedBlocks;

const fs::path kSource = TAVREL_SOURCE_DIR;

// The pages whose blocks must all say what they hold.
const char* const kPages[] = {"README.md",       "docs/README.md",   "docs/language.md",
                              "docs/firmware-integration.md", "docs/cmake.md",
                              "docs/go-output.md", "docs/errors.md", "docs/check.md",
                              "docs/dbc.md",      "docs/catalogue.md", "docs/json.md", "docs/decode.md", "docs/go-codec.md", "docs/editors.md", "docs/compat.md", "docs/network.md",
                              "docs/kept-on-purpose.md", "editors/README.md"};

std::vector<std::string> Words(const std::string& text) {
  std::istringstream in(text);
  std::vector<std::string> words;
  for (std::string w; in >> w;) words.push_back(w);
  return words;
}

bool OnPath(const std::string& program) {
  return tavrel::testing::Run({"/bin/sh", "-c", "command -v " + program}, fs::current_path(), {}).status == 0;
}

std::string Replaced(std::string text, const std::string& from, const std::string& to) {
  for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size())) {
    text.replace(at, from.size(), to);
  }
  return text;
}

// A copy of the source tree without builds, outputs and Git's data.
void CopySourceTree(const fs::path& to) {
  fs::create_directories(to);
  for (const fs::directory_entry& e : fs::directory_iterator(kSource)) {
    const std::string name = e.path().filename().string();
    if (name == ".git" || name.rfind("build", 0) == 0 || name == "out") continue;  // as .gitignore
    fs::copy(e.path(), to / name, fs::copy_options::recursive | fs::copy_options::copy_symlinks);
  }
}

TEST(Pages, EveryBlockSaysWhatItHolds) {
  for (const char* page : kPages) {
    for (const Block& block : FencedBlocks(ReadFile(kSource / page))) {
      EXPECT_FALSE(block.info.empty()) << page << ":" << block.line
                                       << ": a block without an info string (sh, console, text, tavrel, ...)";
    }
  }
}

class ShellBlocks : public ::testing::TestWithParam<const char*> {};

TEST_P(ShellBlocks, RunAsWritten) {
  const std::string page = GetParam();
  const fs::path root = fs::path(TAVREL_TEST_WORK_DIR) / Replaced(Replaced(page, "/", "_"), ".", "_");
  const fs::path tree = root / "tavrelgen", home = root / "home", prefix = root / "opt" / "tavrelgen";
  std::string script = "set -e\nexec 2>&1\n";
  int blocks = 0;
  for (const Block& block : FencedBlocks(ReadFile(kSource / page))) {
    const std::vector<std::string> words = Words(block.info);
    if (words.empty() || words[0] != "sh") continue;
    bool run = true;
    for (size_t i = 1; i < words.size(); ++i) {
      if (words[i] == "not-run") {
        run = false;
      } else if (words[i].rfind("requires=", 0) == 0) {
        const std::string program = words[i].substr(9);
        if (!OnPath(program)) GTEST_SKIP() << page << ":" << block.line << " needs " << program;
      } else {
        ADD_FAILURE() << page << ":" << block.line << ": unknown word '" << words[i] << "' of a sh block";
      }
    }
    if (!run) continue;
    script += "echo '*** " + page + ":" + std::to_string(block.line) + "'\n" +
              Replaced(block.body, "/opt/tavrelgen", prefix.string());
    ++blocks;
  }
  ASSERT_GT(blocks, 0) << page << " has no sh block to run";
  fs::remove_all(root);
  CopySourceTree(tree);
  fs::create_directories(home / ".vscode" / "extensions");
  WriteFile(root / "page.sh", script);

  tavrel::testing::Launch launch;
  launch.program = "/bin/sh";
  launch.argv = {"sh", (root / "page.sh").string()};
  launch.cwd = tree;
  launch.env = {"HOME=" + home.string(), "CMAKE_BUILD_PARALLEL_LEVEL=2"};
  if (OnPath("ccache")) {
    // The cache stays the user's one, whatever HOME says; paths below the
    // copy are hashed relative to it, so that the pages share entries.
    const tavrel::testing::Outcome dir =
        tavrel::testing::Run({"/bin/sh", "-c", "ccache --get-config cache_dir"}, fs::current_path(), {});
    if (dir.status == 0 && !dir.out.empty()) {
      launch.env.push_back("CCACHE_DIR=" + dir.out.substr(0, dir.out.find('\n')));
      launch.env.push_back("CCACHE_BASEDIR=" + tree.string());
      launch.env.push_back("CCACHE_NOHASHDIR=1");  // each run copies the tree elsewhere
      launch.env.push_back("CMAKE_C_COMPILER_LAUNCHER=ccache");
      launch.env.push_back("CMAKE_CXX_COMPILER_LAUNCHER=ccache");
    }
  }
  const tavrel::testing::Outcome o = tavrel::testing::Run(launch);
  const std::string shown = o.out.size() > 20000 ? "...\n" + o.out.substr(o.out.size() - 20000) : o.out;
  EXPECT_EQ(o.status, 0) << "the commands of " << page << " failed; the last block started is the last '***' line:\n"
                         << shown << o.err;
}

INSTANTIATE_TEST_SUITE_P(Docs, ShellBlocks,
                         ::testing::Values("README.md", "docs/README.md", "docs/cmake.md", "editors/README.md"),
                         [](const auto& info) {
                           std::string name = info.param;
                           for (char& c : name) c = std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
                           return name;
                         });

}  // namespace
