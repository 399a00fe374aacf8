// tavrel dbc, doc and json as a user meets them: definition files and a
// command line in; standard output, standard error, the exit status and
// every file of the run directory afterwards out. What each writes is the
// generators' own text (their tests check the texts); here: the options,
// the errors of loading and of -node, DBC refusals placed on the text, and
// -o, which replaces a file only with a complete one.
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

// Every error leaves the directory as it was: no output file, an old one
// unchanged, no temporary file beside it.
TEST(Documents, ErrorsLeaveEveryFileAsItWas) {
  const Files parseError{{"a.tavrel", "message M 0x1 {\n  x unit8\n}\n"}, {"out.txt", "old"}};
  const Files refused{{"a.tavrel", "message a-b 0x1 {\n\tx uint8\n}\nmessage C 0x20000000 { y uint8 }\n"},
                      {"out.txt", "old"}};
  const Files good{{"a.tavrel", "message Command 0x1 { x uint8 }\nmessage Status 0x2 { y uint8 }\n"}};
  util::StringSink refusedJson, refusedMd;
  json::Generate(parser::ParseDefinitions(refused.at("a.tavrel")), {{"a.tavrel"}}, refusedJson);
  doc::Generate(parser::ParseDefinitions(refused.at("a.tavrel")), {doc::Format::kMarkdown, {}, {"a.tavrel"}},
                refusedMd);
  const std::string past29 =
      "a.tavrel:4:11: warning: identifier 0x20000000 exceeds 0x1fffffff, the largest CAN identifier (29 bits): no "
      "bus carries it; choose a smaller identifier [-Widentifier-range]\n"
      "message C 0x20000000 { y uint8 }\n"
      "          ^~~~~~~~~~\n";
  const std::string syntax =
      "a.tavrel:2:5: error: expected 'struct', a base type, 'enum' or '[', found 'unit8'; did you mean 'uint8'?\n"
      "  x unit8\n"
      "    ^~~~~\n";
  RunAll({
      {"a parse error, as tavrel check reports it", parseError, {"dbc", "-o", "out.txt", "a.tavrel"},
       syntax, 1},
      {"the same for doc and json", parseError, {"doc", "-format", "html", "-o", "out.txt", "a.tavrel"}, syntax, 1},
      {"json to standard output", parseError, {"json", "a.tavrel"}, syntax, 1},
      {"DBC refusals, each on its text (a tab counts one column)", refused, {"dbc", "-o", "out.txt", "a.tavrel"},
       "a.tavrel:1:9: error: message name 'a-b' is no DBC name: it holds '-'; DBC names hold only letters, digits "
       "and '_'\n"
       "message a-b 0x1 {\n"
       "        ^~~\n"
       "a.tavrel:4:11: error: identifier 0x20000000 does not fit the 29 bits of a CAN identifier\n"
       "message C 0x20000000 { y uint8 }\n"
       "          ^~~~~~~~~~\n",
       1},
      {"what a DBC file cannot hold is no error for doc and json; an identifier past 29 bits is a warning",
       refused, {"json", "a.tavrel"}, past29, 0, refusedJson.str()},
      {"the same for doc", refused, {"doc", "a.tavrel"}, past29, 0, refusedMd.str()},
      {"an unreadable file", {}, {"json", "-o", "out.txt", "missing.tavrel"},
       "tavrel json: error: open missing.tavrel: no such file or directory\n", 1},
      {"-o names an input file", good, {"doc", "-o", "./a.tavrel", "a.tavrel"},
       "tavrel doc: error: output file ./a.tavrel is also an input file\n", 1},
      {"-o in a directory that does not exist", good, {"json", "-o", "no/sub/out.json", "a.tavrel"},
       "tavrel json: error: open no/sub/out.json: the directory no/sub does not exist\n", 1},
      {"-o names a directory", {{"a.tavrel", good.at("a.tavrel")}}, {"json", "-o", ".", "a.tavrel"},
       "tavrel json: error: open .: is a directory; -o names the file to write\n", 1},
      {"a lone dash is a file name, not standard input", good, {"json", "-o", "out.json", "-"},
       "tavrel json: error: open -: no such file or directory; tavrel does not read standard input, name the "
       "file\n",
       1},
      {"-node names no message: every one reported, with a suggestion", good,
       {"dbc", "-node", "ecu=Comand,Status,Ping", "-node", "panel=status", "-o", "out.txt", "a.tavrel"},
       "tavrel dbc: error: -node 'ecu' names 'Comand', which is no message; did you mean 'Command'?\n"
       "a.tavrel:1:9: note: 'Command' is defined here\n"
       "message Command 0x1 { x uint8 }\n"
       "        ^~~~~~~\n"
       "tavrel dbc: error: -node 'ecu' names 'Ping', which is no message\n"
       "tavrel dbc: error: -node 'panel' names 'status', which is no message; did you mean 'Status'?\n"
       "a.tavrel:2:9: note: 'Status' is defined here\n"
       "message Status 0x2 { y uint8 }\n"
       "        ^~~~~~\n",
       1},
      {"a node given twice", good, {"doc", "-node", "a=Status", "-node", "a=", "a.tavrel"},
       "tavrel doc: error: -node 'a' is given twice\n", 1},
  });
}

// tavrel go: the codec to standard output or -o, in the package -package
// names; names that would break the Go file are refused on their text.
TEST(Documents, GoCodec) {
  const ast::Tavrel schema = parser::ParseDefinitions(kTypes + kMessages);
  util::StringSink codec, named;
  ASSERT_TRUE(codegen::gocodec::Generate(schema, {}, codec).empty());
  ASSERT_TRUE(codegen::gocodec::Generate(schema, {"netcodec"}, named).empty());
  Files written = kNetwork;
  written["codec.go"] = named.str();
  const Files clash{{"a.tavrel", "enum Mode uint8 { ID 0 }\nmessage Mode_X 0x1 {\n  x uint8\n  X bool\n}\n"},
                    {"codec.go", "old"}};
  // With -network: the file's nodes as constants, in the file's order.
  util::StringSink withNodes;
  ASSERT_TRUE(codegen::gocodec::Generate(schema, {"tavrel", {{"panel", 9}, {"ecu", 2}}}, withNodes).empty());
  Files networked = kNetwork;
  networked["n.tavnet"] =
      "node panel 9 { send Status receive Command }\n"
      "node ecu 2 { send Command receive Status }\n";
  Files nodeClash = networked;
  nodeClash["types.tavrel"] = kTypes + "struct Node_ecu { a uint8 }\n";
  RunAll({
      {"standard output, package tavrel", kNetwork, {"go", "types.tavrel", "net.tavrel"}, "", 0, codec.str()},
      {"-package and -o", kNetwork, {"go", "-package", "netcodec", "-o", "codec.go", "types.tavrel", "net.tavrel"}, "",
       0, "", written},
      {"-network: a constant per node", networked, {"go", "-network", "n.tavnet", "types.tavrel", "net.tavrel"}, "",
       0, withNodes.str()},
      {"-network: a node's constant clashes with a definition, which has the error", nodeClash,
       {"go", "-network", "n.tavnet", "types.tavrel", "net.tavrel"},
       "types.tavrel:9:8: error: the Go name 'Node_ecu' of struct Node_ecu is also the name of the constant of node "
       "ecu of the network\n"
       "struct Node_ecu { a uint8 }\n"
       "       ^~~~~~~~\n",
       1},
      {"-network: a network with an error, as tavrel check reports it", kNetwork,
       {"go", "-network", "none.tavnet", "types.tavrel", "net.tavrel"},
       "tavrel go: error: open none.tavnet: no such file or directory\n", 1},
      {"clashing Go names, each on the later text; the file stays as it was", clash,
       {"go", "-o", "codec.go", "a.tavrel"},
       "a.tavrel:4:3: error: the Go name 'X' of field X of message Mode_X is also the name of field x of message "
       "Mode_X\n"
       "  X bool\n"
       "  ^\n"
       "a.tavrel:3:3: note: field x of message Mode_X is here\n"
       "  x uint8\n"
       "  ^\n",
       1},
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

const char* const kDbcUsage =
    "Usage: tavrel dbc [-o FILE] [-node NAME=MSG,MSG,...]... [-network FILE] FILE...\n"
    "\n"
    "Reads the definition files as tavrelgen does and writes a DBC file of the\n"
    "messages for CAN FD bus tools: one BO_ per frame, one SG_ per scalar in the\n"
    "layout of the generated C on a little-endian target, VAL_ tables of enums.\n"
    "Names a DBC file cannot hold are errors (status 1); names past 32 characters\n"
    "are warned about.\n"
    "\n"
    "Options:\n"
    "  -WNAME\n"
    "    \tA warning's NAME, or a group's: -Wno-NAME leaves it out, -Werror=NAME makes it an error, -Wno-error=NAME keeps it a warning under -Werror, which makes every warning an error; 'tavrel help warnings' lists them\n"
    "  -network FILE\n"
    "    \tThe network FILE: the nodes, their numbers and what each sends and receives; instead of -node\n"
    "  -node NAME=MSG,MSG,...\n"
    "    \tA node and the messages it receives (its tavrelgen -receive list), as NAME=MSG,MSG,...; repeat it for every node\n"
    "  -o FILE\n"
    "    \tWrite to FILE instead of standard output; the file is replaced only once complete\n"
    "  -w\tLeave out every warning\n";

TEST(Documents, CommandLineMistakes) {
  const Files good{{"a.tavrel", "message M 0x1 { x uint8 }\n"}};
  RunAll({
      {"help", good, {"help", "dbc"}, "", 0, kDbcUsage},
      {"-h", good, {"dbc", "-h"}, "", 0, kDbcUsage},
      {"no input files", good, {"dbc", "-node", "a=M"}, std::string("tavrel dbc: no input files\n") + kDbcUsage, 2},
      {"a -node value of another shape", good, {"dbc", "-node", "M", "a.tavrel"},
       std::string("tavrel dbc: invalid value \"M\" for flag -node: want NAME=MESSAGE,MESSAGE,...\n") + kDbcUsage, 2},
      {"a -node value without a name", good, {"dbc", "-node", "=M", "a.tavrel"},
       std::string("tavrel dbc: invalid value \"=M\" for flag -node: want NAME=MESSAGE,MESSAGE,...\n") + kDbcUsage, 2},
      {"an empty name in a -node list", good, {"dbc", "-node", "a=M,", "a.tavrel"},
       std::string("tavrel dbc: invalid value \"a=M,\" for flag -node: the list holds an empty name (two commas in a row, or a "
                   "comma at its start or end)\n") +
           kDbcUsage,
       2},
      {"-o after the file names: read as a file, with a hint", good, {"dbc", "a.tavrel", "-o"},
       "tavrel dbc: error: open -o: no such file or directory; options go before the file names\n", 1},
      {"-node after the file names", good, {"doc", "a.tavrel", "-node", "a=M", "-o", "out.md"},
       "tavrel doc: error: open -node: no such file or directory; options go before the file names\n", 1},
      {"-format only for doc", good, {"dbc", "-format", "html", "a.tavrel"},
       std::string("tavrel dbc: flag provided but not defined: -format\n") + kDbcUsage, 2},
  });
  // The first line of the other commands' mistakes; their usage texts are
  // built the same way.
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
