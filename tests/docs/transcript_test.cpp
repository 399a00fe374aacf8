// The documentation's examples are runs of the real tool. Every ```console
// block of the documents below is a shell transcript: a line "$ CMD" is a
// command, lines "> TEXT" right after it continue it (a here-document, as
// the shell echoes it), and the lines up to the next command are what the
// command prints, standard output and standard error as one terminal shows
// them. The blocks of one document run in order, in one fresh directory
// that holds a copy of examples/host/, examples/network/ and
// examples/network.tavnet, with `tavrelgen`, `tavrel` and `cc` on PATH and
// Go's caches in the build tree; each command's output must equal its
// lines exactly. A block after the line "<!-- write: NAME -->" is saved as
// the file NAME of that directory when the sessions reach it.
//
// A block after the line "<!-- same as PATH -->" must equal the repository
// file PATH byte for byte, so that code shown in a document cannot drift
// from the file it shows.
#include <gtest/gtest.h>

#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "docs/fences.hpp"
#include "support/files.hpp"
#include "support/gotool.hpp"
#include "support/process.hpp"

namespace {

namespace fs = std::filesystem;
using tavrel::testing::Launch;
using tavrel::testing::Outcome;
using tavrel::testing::ReadFile;
using tavrel::testing::WriteFile;
using tavrel::testing::docs::Block;
using tavrel::testing::docs::FencedBlocks;

const fs::path kSource = TAVREL_SOURCE_DIR;

struct Command {
  int line;              // line of the "$ " in the document
  std::string text;      // the command, continuation lines joined by line feeds
  std::string expected;  // what it prints
};

std::vector<Command> Commands(const Block& block) {
  std::vector<Command> commands;
  std::istringstream in(block.body);
  std::string line;
  bool continuing = false;
  for (int n = block.line + 1; std::getline(in, line); ++n) {
    if (line.rfind("$ ", 0) == 0) {
      commands.push_back({n, line.substr(2), ""});
      continuing = true;
    } else if (continuing && (line == ">" || line.rfind("> ", 0) == 0)) {
      commands.back().text += "\n" + (line.size() > 2 ? line.substr(2) : "");
    } else if (commands.empty()) {
      ADD_FAILURE() << "line " << n << ": output before the first command";
    } else {
      commands.back().expected += line + "\n";
      continuing = false;
    }
  }
  return commands;
}

// Where one document's sessions run: a directory holding a copy of
// examples/host/ and the example network, and a directory of programs put first on PATH.
struct Workspace {
  fs::path dir;
  fs::path bin;
};

Workspace Prepare(const std::string& name) {
  const fs::path root = fs::path(TAVREL_TEST_WORK_DIR) / name;
  fs::remove_all(root);
  Workspace ws{root / "run", root / "bin"};
  fs::create_directories(ws.dir / "examples");
  fs::copy(kSource / "examples" / "host", ws.dir / "examples" / "host", fs::copy_options::recursive);
  fs::copy(kSource / "examples" / "network", ws.dir / "examples" / "network", fs::copy_options::recursive);
  fs::copy(kSource / "examples" / "network.tavnet", ws.dir / "examples" / "network.tavnet");
  fs::create_directories(ws.bin);
  fs::create_symlink(TAVREL_BINARY, ws.bin / "tavrelgen");
  fs::create_symlink(TAVREL_COMPANION, ws.bin / "tavrel");
  fs::create_symlink(DOCS_C_COMPILER, ws.bin / "cc");
  return ws;
}

// Runs the commands as one script and returns what each printed.
std::vector<std::string> RunScript(const Workspace& ws, const std::vector<Command>& commands) {
  const char kSeparator = '\036';
  std::string script = "exec 2>&1\n";
  for (const Command& c : commands) {
    // The separator keeps $? for the command after it.
    script += "tavrel_status=$?; printf '\\036'; (exit $tavrel_status)\n" + c.text + "\n";
  }
  const fs::path scriptPath = ws.dir.parent_path() / "session.sh";
  WriteFile(scriptPath, script);
  Launch launch;
  launch.program = "/bin/sh";
  launch.argv = {"sh", scriptPath.string()};
  launch.cwd = ws.dir;
  const char* path = std::getenv("PATH");
  launch.env = {"PATH=" + ws.bin.string() + ":" + (path ? path : "/usr/bin:/bin"), "LC_ALL=C"};
  // A session that runs go works offline, with the build's caches.
  for (const std::string& setting : gotool::OfflineEnv()) launch.env.push_back(setting);
  Outcome o = tavrel::testing::Run(launch);
  std::vector<std::string> printed;
  std::istringstream out(o.out);
  for (std::string piece; std::getline(out, piece, kSeparator);) {
    printed.push_back(piece);
  }
  if (!printed.empty()) {
    printed.erase(printed.begin());  // before the first separator
  }
  printed.resize(commands.size());  // a trailing empty output has no piece
  return printed;
}

class Documents : public ::testing::TestWithParam<const char*> {};

TEST_P(Documents, TranscriptsAreWhatTheToolPrints) {
  const std::string doc = GetParam();
  const std::vector<Block> blocks = FencedBlocks(ReadFile(kSource / "docs" / doc));
  const Workspace ws = Prepare(fs::path(doc).stem().string());
  int ran = 0;
  for (const Block& block : blocks) {
    if (!block.writeAs.empty()) {
      WriteFile(ws.dir / block.writeAs, block.body);
    }
    if (block.info != "console") {
      continue;
    }
    std::vector<Command> commands = Commands(block);
    std::vector<std::string> printed = RunScript(ws, commands);
    for (size_t i = 0; i < commands.size(); ++i) {
      EXPECT_EQ(printed[i], commands[i].expected)
          << "docs/" << doc << ":" << commands[i].line << ": $ " << commands[i].text;
      ++ran;
    }
  }
  EXPECT_GT(ran, 0) << "docs/" << doc << " shows no run of the tool";
}

TEST_P(Documents, CodeShownFromFilesEqualsTheFiles) {
  const std::string doc = GetParam();
  for (const Block& block : FencedBlocks(ReadFile(kSource / "docs" / doc))) {
    if (!block.sameAs.empty()) {
      EXPECT_EQ(block.body, ReadFile(kSource / block.sameAs)) << "docs/" << doc << ":" << block.line;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Docs, Documents,
                         ::testing::Values("language.md", "firmware-integration.md", "go-output.md", "errors.md", "check.md", "dbc.md",
                                           "catalogue.md", "json.md", "decode.md",
                                           "go-codec.md", "compat.md",
                                           "../README.md"),
                         [](const auto& info) {
                           std::string name = fs::path(info.param).stem().string();
                           for (char& c : name) c = std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
                           return name;
                         });

// The integration guide shows the whole host driver stand-in.
TEST(FirmwareIntegration, ShowsTheHostDriver) {
  std::set<std::string> shown;
  for (const Block& block : FencedBlocks(ReadFile(kSource / "docs" / "firmware-integration.md"))) {
    shown.insert(block.sameAs);
  }
  EXPECT_EQ(shown.count("examples/host/fd_can.h"), 1u);
  EXPECT_EQ(shown.count("examples/host/fd_can.c"), 1u);
}

}  // namespace
