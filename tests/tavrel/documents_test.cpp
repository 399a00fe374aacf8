// tavrel dbc, doc, json and go as a user meets them: definition files and
// a command line in; standard output, standard error, the exit status and
// every file of the run directory afterwards out, where the output is the
// generators' own text (their tests check the texts), the file modes of
// -o, or the first line of a usage mistake. The cases whose every text is
// literal (errors that leave the files as they were, -node, the usage of
// dbc) are transcripts in tests/e2e/cases/tavrel/{dbc,doc,json,go}/.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "codegen/dbc/generator.hpp"
#include "codegen/doc/generator.hpp"
#include "codegen/gocodec/codec.hpp"
#include "codegen/json/generator.hpp"
#include "wire/nodemap.hpp"
#include "parser/parser.hpp"
#include "support/files.hpp"
#include "support/process.hpp"

namespace tavrel::testing {
namespace {

namespace dbc = codegen::dbc;
namespace doc = codegen::doc;
namespace json = codegen::json;

using Files = std::map<std::string, std::string>;

struct Case {
  std::string title;
  Files files;                    // of the run directory
  std::vector<std::string> args;  // after the program name
  std::string err;
  int status;
  std::string out = "";
  std::optional<Files> after = std::nullopt;  // every file afterwards; none: as before
};

Files ListFiles(const fs::path& dir) {
  Files found;
  for (const auto& entry : fs::directory_iterator(dir)) {
    found[entry.path().filename().string()] = entry.is_regular_file() ? ReadFile(entry.path()) : "<not a file>";
  }
  return found;
}

void RunAll(const std::vector<Case>& cases) {
  for (const Case& c : cases) {
    SCOPED_TRACE(c.title);
    TempDir dir;
    for (const auto& [name, content] : c.files) WriteFile(dir / name, content);
    std::vector<std::string> argv = {"tavrel"};
    argv.insert(argv.end(), c.args.begin(), c.args.end());
    Outcome o = RunAs(TAVREL_COMPANION, argv, dir.path());
    EXPECT_EQ(o.err, c.err);
    EXPECT_EQ(o.status, c.status);
    EXPECT_EQ(o.out, c.out);
    EXPECT_EQ(ListFiles(dir.path()), c.after.value_or(c.files));
  }
}

// Two files, so that the sources named in the outputs and the places of
// errors are the ones given on the command line.
const std::string kTypes =
    "enum Mode uint8 {\n"
    "  OFF 0\n"
    "  ON 1\n"
    "}\n"
    "struct Point {\n"
    "  x int16\n"
    "  y int16\n"
    "}\n";
const std::string kMessages =
    "message Command 0x120 {\n"
    "  mode enum Mode\n"
    "  target struct Point\n"
    "}\n"
    "message Status 0x1234s {\n"
    "  corners [2] struct Point\n"
    "  ok bool\n"
    "}\n";
const Files kNetwork{{"types.tavrel", kTypes}, {"net.tavrel", kMessages}};
const std::vector<std::string> kSources{"types.tavrel", "net.tavrel"};
const std::vector<std::string> kNodes{"-node", "ecu=Command", "-node", "panel=Status"};

wire::NodeMap Nodes(const ast::Tavrel& schema) {
  return wire::NodeMap(schema, {{"ecu", {"Command"}}, {"panel", {"Status"}}});
}

TEST(Documents, StandardOutputAndFilesHoldTheGeneratorsText) {
  const ast::Tavrel schema = parser::ParseDefinitions(kTypes + kMessages);
  util::StringSink dbcText, md, html, jsonText;
  dbc::Generate(schema, {Nodes(schema), kSources}, dbcText);
  doc::Generate(schema, {doc::Format::kMarkdown, Nodes(schema), kSources}, md);
  doc::Generate(schema, {doc::Format::kHtml, Nodes(schema), kSources}, html);
  json::Generate(schema, {kSources}, jsonText);

  auto with = [](Files files, const std::string& name, const std::string& text) {
    files[name] = text;
    return files;
  };
  auto args = [](std::vector<std::string> head, std::vector<std::string> tail) {
    head.insert(head.end(), tail.begin(), tail.end());
    return head;
  };
  RunAll({
      {"dbc", kNetwork, args(args({"dbc"}, kNodes), kSources), "", 0, dbcText.str()},
      {"doc, Markdown by default", kNetwork, args(args({"doc"}, kNodes), kSources), "", 0, md.str()},
      {"doc -format=md, then html: the last one counts", kNetwork,
       args(args({"doc", "-format=md", "-format", "html"}, kNodes), kSources), "", 0, html.str()},
      {"json", kNetwork, args({"json"}, kSources), "", 0, jsonText.str()},
      {"dbc -o a new file", kNetwork, args(args({"dbc", "-o", "net.dbc"}, kNodes), kSources), "", 0, "",
       with(kNetwork, "net.dbc", dbcText.str())},
      {"json -o replaces a file", with(kNetwork, "net.json", "old"), args({"json", "-o", "net.json"}, kSources), "",
       0, "", with(kNetwork, "net.json", jsonText.str())},
  });
}

TEST(Documents, NewFilesGetTheUmaskModeAndReplacedOnesKeepTheirs) {
  TempDir dir;
  WriteFile(dir / "a.tavrel", "message M 0x1 { x uint8 }\n");
  WriteFile(dir / "old.json", "old");
  fs::permissions(dir / "old.json", fs::perms(0640));
  const mode_t mask = ::umask(0);
  ::umask(mask);
  for (const char* name : {"new.json", "old.json"}) {
    Outcome o = tavrel::testing::Run({TAVREL_COMPANION, "json", "-o", name, "a.tavrel"}, dir.path());
    EXPECT_EQ(o.status, 0) << o.err;
  }
  struct stat created {}, replaced {};
  ASSERT_EQ(::stat((dir / "new.json").c_str(), &created), 0);
  ASSERT_EQ(::stat((dir / "old.json").c_str(), &replaced), 0);
  EXPECT_EQ(created.st_mode & 07777, 0666 & ~mask);
  EXPECT_EQ(replaced.st_mode & 07777, 0640u);
}

// What a DBC file cannot hold is no error for doc and json: they write the
// generators' text, with a warning for an identifier past 29 bits (the
// errors, which leave every file as it was, are cases of
// tests/e2e/cases/tavrel/{dbc,doc,json}/).
TEST(Documents, RefusalsOfDbcAreNoneOfDocAndJson) {
  const Files refused{{"a.tavrel", "message a-b 0x1 {\n\tx uint8\n}\nmessage C 0x20000000 { y uint8 }\n"},
                      {"out.txt", "old"}};
  util::StringSink refusedJson, refusedMd;
  json::Generate(parser::ParseDefinitions(refused.at("a.tavrel")), {{"a.tavrel"}}, refusedJson);
  doc::Generate(parser::ParseDefinitions(refused.at("a.tavrel")), {doc::Format::kMarkdown, {}, {"a.tavrel"}},
                refusedMd);
  const std::string past29 =
      "a.tavrel:4:11: warning: identifier 0x20000000 exceeds 0x1fffffff, the largest CAN identifier (29 bits): no "
      "bus carries it; choose a smaller identifier [-Widentifier-range]\n"
      "message C 0x20000000 { y uint8 }\n"
      "          ^~~~~~~~~~\n";
  RunAll({
      {"what a DBC file cannot hold is no error for doc and json; an identifier past 29 bits is a warning",
       refused, {"json", "a.tavrel"}, past29, 0, refusedJson.str()},
      {"the same for doc", refused, {"doc", "a.tavrel"}, past29, 0, refusedMd.str()},
  });
}

// tavrel go: the codec to standard output or -o, in the package -package
// names, with -network's nodes (names that would break the Go file,
// refused on their text, are cases of tests/e2e/cases/tavrel/go/).
TEST(Documents, GoCodec) {
  const ast::Tavrel schema = parser::ParseDefinitions(kTypes + kMessages);
  util::StringSink codec, named;
  ASSERT_TRUE(codegen::gocodec::Generate(schema, {}, codec).empty());
  ASSERT_TRUE(codegen::gocodec::Generate(schema, {"netcodec"}, named).empty());
  Files written = kNetwork;
  written["codec.go"] = named.str();
  // With -network: the file's nodes as constants, in the file's order.
  util::StringSink withNodes;
  ASSERT_TRUE(codegen::gocodec::Generate(schema, {"tavrel", {{"panel", 9}, {"ecu", 2}}}, withNodes).empty());
  Files networked = kNetwork;
  networked["n.tavnet"] =
      "node panel 9 { send Status receive Command }\n"
      "node ecu 2 { send Command receive Status }\n";
  RunAll({
      {"standard output, package tavrel", kNetwork, {"go", "types.tavrel", "net.tavrel"}, "", 0, codec.str()},
      {"-package and -o", kNetwork, {"go", "-package", "netcodec", "-o", "codec.go", "types.tavrel", "net.tavrel"}, "",
       0, "", written},
      {"-network: a constant per node", networked, {"go", "-network", "n.tavnet", "types.tavrel", "net.tavrel"}, "",
       0, withNodes.str()},
  });
}

// DBC warnings go to standard error; the file is written, status 0.
TEST(Documents, DbcWarnsAboutLongNames) {
  const std::string name(33, 'L');
  const Files files{{"a.tavrel", "message " + name + " 0x1 { x uint8 }\n"}};
  const ast::Tavrel schema = parser::ParseDefinitions(files.at("a.tavrel"));
  util::StringSink text;
  dbc::Generate(schema, {{}, {"a.tavrel"}}, text);
  RunAll({{"a message name of 33 characters", files, {"dbc", "a.tavrel"},
           "a.tavrel:1:9: warning: message name '" + name +
               "' has 33 characters; some tools keep only the first 32 [-Wdbc-long-name]\n"
               "message " + name + " 0x1 { x uint8 }\n"
               "        ^" + std::string(32, '~') + "\n",
           0, text.str()},
          {"made an error: no file", files, {"dbc", "-Werror=dbc", "a.tavrel"},
           "a.tavrel:1:9: error: message name '" + name +
               "' has 33 characters; some tools keep only the first 32 [-Werror=dbc-long-name]\n"
               "message " + name + " 0x1 { x uint8 }\n"
               "        ^" + std::string(32, '~') + "\n",
           1, ""},
          {"left out", files, {"dbc", "-Wno-dbc-long-name", "a.tavrel"}, "", 0, text.str()}});
}

// A message named twice in one -node list: the same nodes either way, so
// a warning; the file is written, status 0.
TEST(Documents, NodeListNamingAMessageTwice) {
  const Files files{{"a.tavrel", "message M 0x1 { x uint8 }\nmessage N 0x2 { y uint8 }\n"}};
  const ast::Tavrel schema = parser::ParseDefinitions(files.at("a.tavrel"));
  util::StringSink text;
  dbc::Generate(schema, {wire::NodeMap(schema, {{"a", {"M"}}, {"b", {"N"}}}), {"a.tavrel"}},
                text);
  RunAll({{"dbc -node a=M,M", files, {"dbc", "-node", "a=M,M", "-node", "b=N", "a.tavrel"},
           "tavrel dbc: warning: -node 'a' names 'M' twice [-Wrepeated-node-message]\n"
           "a.tavrel:1:9: note: 'M' is defined here\n"
           "message M 0x1 { x uint8 }\n"
           "        ^\n",
           0, text.str()}});
}

TEST(Documents, CommandLineMistakes) {
  // The first line of the other commands' mistakes; their usage texts are
  // built as dbc's, whose cases are in tests/e2e/cases/tavrel/dbc/.
  for (const auto& [args, first] : std::vector<std::pair<std::vector<std::string>, std::string>>{
           {{"doc", "-format", "pdf", "a.tavrel"}, "tavrel doc: invalid value \"pdf\" for flag -format: want md or html\n"},
           {{"doc", "-format", "HTML", "a.tavrel"}, "tavrel doc: invalid value \"HTML\" for flag -format: want md or html\n"},
           {{"json", "-node", "a=M", "a.tavrel"}, "tavrel json: flag provided but not defined: -node\n"},
           {{"json"}, "tavrel json: no input files\n"},
           {{"go", "-package", "my-codec", "a.tavrel"},
            "tavrel go: invalid value \"my-codec\" for flag -package: 'my-codec' cannot be a Go package name: '-' "
            "cannot appear in a Go name\n"},
           {{"go", "-package", "_", "a.tavrel"},
            "tavrel go: invalid value \"_\" for flag -package: '_' cannot be a Go package name: it is the blank "
            "identifier\n"},
           {{"go", "-package", "func", "a.tavrel"},
            "tavrel go: invalid value \"func\" for flag -package: 'func' cannot be a Go package name: 'func' is a Go "
            "keyword, not a name\n"},
       }) {
    TempDir dir;
    std::vector<std::string> argv{TAVREL_COMPANION};
    argv.insert(argv.end(), args.begin(), args.end());
    Outcome o = tavrel::testing::Run(argv, dir.path());
    EXPECT_EQ(o.status, 2);
    EXPECT_EQ(o.err.substr(0, o.err.find('\n') + 1), first);
    EXPECT_NE(o.err.find("Usage: tavrel " + args[0] + " "), std::string::npos);
  }
}

}  // namespace
}  // namespace tavrel::testing
