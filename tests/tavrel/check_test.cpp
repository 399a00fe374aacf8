// tavrel check as a user meets it, where a transcript of
// tests/e2e/cases/tavrel/ cannot say it: bytes a text file does not hold,
// a directory among the files, the first lines of the hints for C habits,
// the help of warnings against the bash completion, and the overview of
// the commands, which depends on the build.
#include <gtest/gtest.h>

#include <iterator>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "support/files.hpp"
#include "support/process.hpp"

namespace tavrel::testing {
namespace {

struct Case {
  const char* title;
  // Files of the run directory; none for a directory of that name.
  std::vector<std::pair<std::string, std::optional<std::string>>> files;
  std::vector<std::string> args;  // after the program name
  std::string err;
  int status;
  std::string out = "";
};

void RunAll(const std::vector<Case>& cases) {
  for (const Case& c : cases) {
    SCOPED_TRACE(c.title);
    TempDir dir;
    for (const auto& [name, content] : c.files) {
      if (content) {
        WriteFile(dir / name, *content);
      } else {
        fs::create_directory(dir / name);
      }
    }
    std::vector<std::string> argv = {"tavrel"};
    argv.insert(argv.end(), c.args.begin(), c.args.end());
    Outcome o = RunAs(TAVREL_COMPANION, argv, dir.path());
    EXPECT_EQ(o.err, c.err);
    EXPECT_EQ(o.status, c.status);
    EXPECT_EQ(o.out, c.out);
  }
}

const char* const kOverview =
    "Usage: tavrel COMMAND [options] FILE...\n"
    "\n"
    "Works on the definition files of tavrelgen, reading them as tavrelgen does.\n"
    "\n"
    "Commands:\n"
    "  check    report what tavrelgen refuses, and what it accepts but the generated code breaks on\n"
    "  compat   compare with an older version: what breaks the wire to firmware already in the field\n"
    "  dbc      write a DBC file of the messages for CAN bus tools\n"
    "  decode   decode CAN frames of candump and cansend lines into messages and field values\n"
    "  doc      write a catalogue of the messages, as Markdown or one HTML page\n"
    "  encode   write the CAN frame of one message with its field values, for cansend\n"
    "  go       write a Go package that reads and writes the messages' frames\n"
    "  json     write the definitions as JSON, for scripts\n"
#ifdef TAVREL_LSP  // built with nlohmann/json
    "  lsp      serve editors over the Language Server Protocol on standard input and output\n"
#endif
    "\n"
    "Run 'tavrel help COMMAND' for the options of a command, 'tavrel help warnings' for the\n"
    "warnings.\n";

// A byte order mark and a byte that is not UTF-8, which no transcript
// holds (tests/e2e/cases/tavrel/check/ has the other errors of reading).
TEST(Check, BytesATranscriptCannotHold) {
  RunAll({
      {"a byte order mark",
       {{"a.tavrel", "\xef""\xbb""\xbf""struct A { x int8 }\n"}},
       {"check", "a.tavrel"},
       "a.tavrel:1:1: error: found a byte order mark (U+FEFF), which tavrelgen refuses; save the file as UTF-8 without it\n"
       "\xef""\xbb""\xbf""struct A { x int8 }\n"
       "^\n",
       1},
      {"a byte that is not UTF-8, after a tab",
       {{"a.tavrel", "struct A {\n"
       "\tx\xff"" int8\n"
       "}\n"}},
       {"check", "a.tavrel"},
       "a.tavrel:2:3: error: expected a base type, found the byte 0xFF, which is not UTF-8\n"
       "\tx\xff"" int8\n"
       "\t ^\n",
       1},
  });
}

// C habits get a hint that says how the definition language writes it:
// one definition each, the first line of the diagnostic.
TEST(Check, HintsForCHabits) {
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"message M 0x1 { uint8 a }",
       "a.tavrel:1:17: error: expected a name, found 'uint8'; write 'a uint8': the name comes first, then the type"},
      {"struct P { int16 x y int16 }",
       "a.tavrel:1:12: error: expected a name, found 'int16'; write 'x int16': the name comes first, then the type"},
      {"message M 0x1 { bool bool }",
       "a.tavrel:1:17: error: expected a name, found 'bool'; 'bool' is a base type, not a name; write the name first, "
       "as in 'NAME bool'"},
      {"message M 0x1 { a uint8[4] }",
       "a.tavrel:1:24: error: expected a name or '}', found '['; arrays are written 'a [4] uint8', the length before "
       "the type"},
      {"struct P { x int8 }\nmessage M 0x1 { p struct P[2] }",
       "a.tavrel:2:27: error: expected a name or '}', found '['; arrays are written 'NAME [2] struct P', the length "
       "before the type"},
      {"enum E int8 { E_NEG -1 }", "a.tavrel:1:21: error: expected a number, found '-'; enum values are not negative"},
      {"message M 0x1 { a float }",
       "a.tavrel:1:19: error: expected 'struct', a base type, 'enum' or '[', found 'float'; there are no 64-bit or "
       "floating-point types (the base types are bool, int8, uint8, int16, uint16, int32 and uint32)"},
      {"struct P { x double }",
       "a.tavrel:1:14: error: expected a base type, found 'double'; there are no 64-bit or floating-point types (the "
       "base types are bool, int8, uint8, int16, uint16, int32 and uint32)"},
      {"message M 0x1 { a [2] int64 }",
       "a.tavrel:1:23: error: expected 'struct' or a base type, found 'int64'; there are no 64-bit or floating-point "
       "types (the base types are bool, int8, uint8, int16, uint16, int32 and uint32)"},
      {"message M 0x1 { c char }",
       "a.tavrel:1:19: error: expected 'struct', a base type, 'enum' or '[', found 'char'; a C char is written int8 or "
       "uint8"},
  };
  for (const auto& [definition, first] : cases) {
    SCOPED_TRACE(definition);
    TempDir dir;
    WriteFile(dir / "a.tavrel", definition + "\n");
    Outcome o = RunAs(TAVREL_COMPANION, {"tavrel", "check", "a.tavrel"}, dir.path());
    EXPECT_EQ(o.err.substr(0, o.err.find('\n')), first);
    EXPECT_EQ(o.status, 1);
  }
}

// `tavrel help warnings` lists every warning and group; the bash
// completion offers the same names.
TEST(Check, HelpWarningsAndTheCompletionAgree) {
  Outcome o = RunAs(TAVREL_COMPANION, {"tavrel", "help", "warnings"}, fs::current_path());
  ASSERT_EQ(o.status, 0) << o.err;
  std::set<std::string> listed;
  std::istringstream lines(o.out);
  for (std::string line; std::getline(lines, line);) {
    if (!line.empty() && line.back() == ':' && line.find(' ') == std::string::npos) {
      listed.insert(line.substr(0, line.size() - 1));  // a group
    } else if (line.starts_with("  ") && line[2] != '-' && line[2] != ' ') {
      listed.insert(line.substr(2, line.find(' ', 2) - 2));
    }
  }
  EXPECT_TRUE(listed.count("c-compile") && listed.count("vendor-hal") && listed.count("duplicate-field"));
  const std::string completion = ReadFile(fs::path(TAVREL_SOURCE_DIR) / "editors" / "bash-completion" / "tavrelgen");
  const std::size_t start = completion.find("_tavrel_warnings=\"") + 18;
  std::istringstream words(completion.substr(start, completion.find('"', start) - start));
  std::set<std::string> offered{std::istream_iterator<std::string>(words), std::istream_iterator<std::string>()};
  EXPECT_EQ(offered, listed);
}

// A directory among the files, which no transcript makes
// (tests/e2e/cases/tavrel/check/command_line/ has the other mistakes).
TEST(Check, CommandLine) {
  RunAll({
      {"a directory",
       {{"dir", std::nullopt}},
       {"check", "dir"},
       "tavrel check: error: read dir: is a directory\n",
       1},
  });
}

// The overview of the commands, which names lsp only when it is built
// (tests/e2e/cases/tavrel/help/ has a command's usage, mistakes, the version).
TEST(Tavrel, CommandsAndHelp) {
  RunAll({
      {"tavrel alone lists the commands on standard error",
       {},
       {},
       std::string(kOverview),
       2,
       ""},
      {"help lists them on standard output",
       {},
       {"help"},
       "",
       0,
       std::string(kOverview)},
      {"-h too",
       {},
       {"-h"},
       "",
       0,
       std::string(kOverview)},
      {"an option before the command",
       {},
       {"-x"},
       "tavrel: flag provided but not defined: -x\n" + std::string(kOverview),
       2,
       ""},
  });
#ifdef TAVREL_LSP
  const std::string lspUsage =
      "Usage: tavrel lsp\n"
      "\n"
      "Serves editors over the Language Server Protocol on standard input and output:\n"
      "tavrel check's diagnostics as the definitions are typed, hover with the wire\n"
      "layout, definitions, references, outline, completion and quick fixes. Which\n"
      "files are read together comes from the editor's settings (\"definitions\"), a\n"
      "tavrel.files list in the file's folder, or else every .tavrel file of that\n"
      "folder in name order (docs/editors.md).\n";
  RunAll({
      {"lsp's usage", {}, {"help", "lsp"}, "", 0, lspUsage},
      {"lsp takes no file names", {}, {"lsp", "a.tavrel"}, "tavrel lsp: takes no file names; the editor names them\n" + lspUsage, 2, ""},
  });
#endif
}

}  // namespace
}  // namespace tavrel::testing
