// tavrel check as a user meets it: definition files and a command line in,
// the exact standard error and exit status out. Every error tavrelgen
// reports, placed on the offending text; every warning class; two files,
// tabs, caret lines, suggestions, the -W options, -receive, and the command line.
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

const char* const kCheckUsage =
    "Usage: tavrel check [-Wno-NAME|-Werror|-Werror=NAME]... [-w] [-go=false] [-receive A,B,...] [-network FILE] FILE...\n"
    "\n"
    "Reads the definition files as tavrelgen does and reports on standard error,\n"
    "as FILE:LINE:COLUMN: diagnostics, the first error that makes tavrelgen fail\n"
    "(status 1) or, when there is none, warnings for definitions it accepts whose\n"
    "generated code does not compile or loses data (status 0, or 1 when -Werror\n"
    "makes one an error). With -network, also the network file against the\n"
    "definitions.\n"
    "\n"
    "Options:\n"
    "  -WNAME\n"
    "    \tA warning's NAME, or a group's: -Wno-NAME leaves it out, -Werror=NAME makes it an error, -Wno-error=NAME keeps it a warning under -Werror, which makes every warning an error; 'tavrel help warnings' lists them\n"
    "  -go\n"
    "    \tWarn about what breaks the Go file too; -go=false when no Go file is written (default true)\n"
    "  -network FILE\n"
    "    \tThe network FILE (nodes, numbers, what each sends and receives), checked against the definitions\n"
    "  -receive list\n"
    "    \tComma separated list of the messages a node receives, checked as tavrelgen checks it; given more than once, the last counts, as in tavrelgen, and a warning names the others\n"
    "  -w\tLeave out every warning\n";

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

TEST(Check, SyntaxErrors) {
  RunAll({
      {"a keyword one edit away",
       {{"a.tavrel", "struct Point {\n"
       "  x int16\n"
       "}\n"
       "\n"
       "mesage Status 0x120 {\n"
       "  a uint8\n"
       "}\n"}},
       {"check", "a.tavrel"},
       "a.tavrel:5:1: error: expected 'struct', 'message', 'enum' or end of input, found 'mesage'; did you mean 'message'?\n"
       "mesage Status 0x120 {\n"
       "^~~~~~\n",
       1},
      {"empty input",
       {{"a.tavrel", ""}},
       {"check", "a.tavrel"},
       "a.tavrel:1:1: error: expected 'struct', 'message' or 'enum', found end of input\n"
       "\n"
       "^\n",
       1},
      {"end of input inside a definition, two files: placed after the last text",
       {{"a.tavrel", "struct P {\n"
       "  x int16\n"
       "}\n"}, {"b.tavrel", "message M 0x1 {\n"
       "  p struct P\n"
       "\n"}},
       {"check", "a.tavrel", "b.tavrel"},
       "b.tavrel:2:13: error: expected a name or '}', found end of input\n"
       "  p struct P\n"
       "            ^\n",
       1},
      {"line 3 of the second file (tavrelgen: 6:5)",
       {{"a.tavrel", "struct P {\n"
       "  x int16\n"
       "}\n"}, {"b.tavrel", "message M 0x1 {\n"
       "  p struct P\n"
       "  b unit8\n"
       "}\n"}},
       {"check", "a.tavrel", "b.tavrel"},
       "b.tavrel:3:5: error: expected 'struct', a base type, 'enum' or '[', found 'unit8'; did you mean 'uint8'?\n"
       "  b unit8\n"
       "    ^~~~~\n",
       1},
      {"a decimal identifier",
       {{"a.tavrel", "message M 12 { a uint8 }\n"}},
       {"check", "a.tavrel"},
       "a.tavrel:1:11: error: expected a message identifier (hexadecimal, such as 0x100 or 0x10s), found '12'; message identifiers are hexadecimal, written with 0x (such as 0x100)\n"
       "message M 12 { a uint8 }\n"
       "          ^~\n",
       1},
      {"a 64-bit type",
       {{"a.tavrel", "struct A {\n"
       "  x int64\n"
       "}\n"}},
       {"check", "a.tavrel"},
       "a.tavrel:2:5: error: expected a base type, found 'int64'; there are no 64-bit or floating-point types (the base types are bool, int8, uint8, int16, uint16, int32 and uint32)\n"
       "  x int64\n"
       "    ^~~~~\n",
       1},
      {"a base type misspelt",
       {{"a.tavrel", "struct A {\n"
       "  x unit8\n"
       "}\n"}},
       {"check", "a.tavrel"},
       "a.tavrel:2:5: error: expected a base type, found 'unit8'; did you mean 'uint8'?\n"
       "  x unit8\n"
       "    ^~~~~\n",
       1},
      {"a struct field without 'struct'",
       {{"a.tavrel", "struct Point { x int16 }\n"
       "message M 0x1 {\n"
       "  p Point\n"
       "}\n"}},
       {"check", "a.tavrel"},
       "a.tavrel:3:5: error: expected 'struct', a base type, 'enum' or '[', found 'Point'; a field of struct Point is written 'struct Point'\n"
       "  p Point\n"
       "    ^~~~~\n",
       1},
      {"a '}' missing before the next definition",
       {{"a.tavrel", "message A 0x1 {\n"
       "  a uint8\n"
       "\n"
       "message B 0x2 {\n"
       "  b uint8\n"
       "}\n"}},
       {"check", "a.tavrel"},
       "a.tavrel:4:1: error: expected a name or '}', found 'message'; is the '}' that ends the definition above missing?\n"
       "message B 0x2 {\n"
       "^~~~~~~\n",
       1},
      {"a route tag after a sourced message",
       {{"a.tavrel", "message M 0x12s { a uint8 } LEFT\n"}},
       {"check", "a.tavrel"},
       "a.tavrel:1:29: error: expected 'struct', 'message', 'enum' or end of input, found 'LEFT'; a sourced message (one whose identifier ends in 's') takes no route tag\n"
       "message M 0x12s { a uint8 } LEFT\n"
       "                            ^~~~\n",
       1},
      {"a route tag after a struct or an enum",
       {{"a.tavrel", "struct P { x int8 }\n"
       "enum E uint8 { a 1 } RIGHT\n"}},
       {"check", "a.tavrel"},
       "a.tavrel:2:22: error: expected 'struct', 'message', 'enum' or end of input, found 'RIGHT'; an enum takes no route tag; only a message does\n"
       "enum E uint8 { a 1 } RIGHT\n"
       "                     ^~~~~\n",
       1},
      // After a message's '}' a name is its route tag: a misspelt keyword there is read as one.
      {"a misspelt keyword after a message without a route tag",
       {{"a.tavrel", "message A 0x10 {\n"
       "  x uint8\n"
       "}\n"
       "mesage B 0x20 { y uint8 }\n"}},
       {"check", "a.tavrel"},
       "a.tavrel:4:1: error: expected 'struct', 'message' or 'enum', found 'mesage'; did you mean 'message'?\n"
       "mesage B 0x20 { y uint8 }\n"
       "^~~~~~\n"
       "a.tavrel:3:1: note: 'mesage' was read as the route tag of message 'A', which ends here\n"
       "}\n"
       "^\n",
       1},
      {"a word far from any keyword, followed by what starts an enum",
       {{"a.tavrel", "message A 0x10 { x uint8 }\n"
       "Mode E uint8 { a 1 }\n"}},
       {"check", "a.tavrel"},
       "a.tavrel:2:1: error: expected 'struct', 'message' or 'enum', found 'Mode'; did you mean 'enum'?\n"
       "Mode E uint8 { a 1 }\n"
       "^~~~\n"
       "a.tavrel:1:26: note: 'Mode' was read as the route tag of message 'A', which ends here\n"
       "message A 0x10 { x uint8 }\n"
       "                         ^\n",
       1},
      {"after a route tag the keyword is what was expected",
       {{"a.tavrel", "message A 0x10 { x uint8 } LEFT\n"
       "strct B { y uint8 }\n"}},
       {"check", "a.tavrel"},
       "a.tavrel:2:1: error: expected 'struct', 'message', 'enum' or end of input, found 'strct'; did you mean 'struct'?\n"
       "strct B { y uint8 }\n"
       "^~~~~\n",
       1},
      {"an enum without its base type",
       {{"a.tavrel", "enum Mode {\n"
       "  Idle 0\n"
       "}\n"}},
       {"check", "a.tavrel"},
       "a.tavrel:1:11: error: expected a base type, found '{'; an enum names the base type that carries it, as in 'enum Mode uint8 {'\n"
       "enum Mode {\n"
       "          ^\n",
       1},
      {"a hexadecimal array length",
       {{"a.tavrel", "message M 0x1 { a [0x4] uint8 }\n"}},
       {"check", "a.tavrel"},
       "a.tavrel:1:20: error: expected a decimal number, found '0x4'; an array length is a decimal number\n"
       "message M 0x1 { a [0x4] uint8 }\n"
       "                   ^~~\n",
       1},
      {"an empty body",
       {{"a.tavrel", "struct A {\n"
       "}\n"}},
       {"check", "a.tavrel"},
       "a.tavrel:2:1: error: expected a name, found '}'; a struct, message or enum holds at least one entry\n"
       "}\n"
       "^\n",
       1},
      {"an array of enums",
       {{"a.tavrel", "enum E uint8 { A 0 }\n"
       "message M 0x1 { a [2] enum E }\n"}},
       {"check", "a.tavrel"},
       "a.tavrel:2:23: error: expected 'struct' or a base type, found 'enum'; an array holds base types or structs, not enums\n"
       "message M 0x1 { a [2] enum E }\n"
       "                      ^~~~\n",
       1},
      {"a name that starts with '_'",
       {{"a.tavrel", "message M 0x1 { _count uint8 }\n"}},
       {"check", "a.tavrel"},
       "a.tavrel:1:17: error: expected a name, found '_'; a name starts with a letter, followed by letters, digits, '_', '-' or '/'\n"
       "message M 0x1 { _count uint8 }\n"
       "                ^\n",
       1},
      {"a comment without a final line feed",
       {{"a.tavrel", "struct A { x int8 }\n"
       "# the end"}},
       {"check", "a.tavrel"},
       "a.tavrel:2:1: error: this comment is still open at the end of the input, which tavrelgen refuses; end the file with a line feed\n"
       "# the end\n"
       "^~~~~~~~~\n",
       1},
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

TEST(Check, FailedChecks) {
  RunAll({
      {"an identifier used twice",
       {{"a.tavrel", "message Status 0x120 {\n"
       "  a uint8\n"
       "}\n"
       "message Command 0x120 {\n"
       "  b uint8\n"
       "}\n"}},
       {"check", "a.tavrel"},
       "a.tavrel:4:17: error: identifier '0x120' is already the identifier of message 'Status'\n"
       "message Command 0x120 {\n"
       "                ^~~~~\n"
       "a.tavrel:1:16: note: message 'Status' has identifier '0x120' here\n"
       "message Status 0x120 {\n"
       "               ^~~~~\n",
       1},
      {"an identifier in the block of a sourced message",
       {{"a.tavrel", "message Status 0x12s {\n"
       "  a uint8\n"
       "}\n"
       "message Command 0x12F {\n"
       "  b uint8\n"
       "}\n"}},
       {"check", "a.tavrel"},
       "a.tavrel:4:17: error: identifier '0x12F' is one of the identifiers 0x120 to 0x12f of sourced message 'Status'\n"
       "message Command 0x12F {\n"
       "                ^~~~~\n"
       "a.tavrel:1:16: note: sourced message 'Status' has identifier '0x12s' here: the sending node goes in its last hexadecimal digit, so it owns 16 identifiers\n"
       "message Status 0x12s {\n"
       "               ^~~~~\n",
       1},
      {"a sourced block holding an identifier",
       {{"a.tavrel", "message Status 0x125 {\n"
       "  a uint8\n"
       "}\n"
       "message Command 0x12s {\n"
       "  b uint8\n"
       "}\n"}},
       {"check", "a.tavrel"},
       "a.tavrel:4:17: error: the identifiers 0x120 to 0x12f of this sourced message (the sending node goes in the last hexadecimal digit) include 0x125, the identifier of message 'Status'\n"
       "message Command 0x12s {\n"
       "                ^~~~~\n"
       "a.tavrel:1:16: note: message 'Status' has identifier '0x125' here\n"
       "message Status 0x125 {\n"
       "               ^~~~~\n",
       1},
      {"two sourced messages in one block",
       {{"a.tavrel", "message Status 0x12s {\n"
       "  a uint8\n"
       "}\n"
       "message Command 0x12s {\n"
       "  b uint8\n"
       "}\n"}},
       {"check", "a.tavrel"},
       "a.tavrel:4:17: error: the identifiers 0x120 to 0x12f of this sourced message already belong to sourced message 'Status'\n"
       "message Command 0x12s {\n"
       "                ^~~~~\n"
       "a.tavrel:1:16: note: sourced message 'Status' has identifier '0x12s' here: the sending node goes in its last hexadecimal digit, so it owns 16 identifiers\n"
       "message Status 0x12s {\n"
       "               ^~~~~\n",
       1},
      {"a message name used twice",
       {{"a.tavrel", "message Ping 0x1 { a uint8 }\n"
       "message Ping 0x2 { a uint8 }\n"}},
       {"check", "a.tavrel"},
       "a.tavrel:2:9: error: message 'Ping' is already defined\n"
       "message Ping 0x2 { a uint8 }\n"
       "        ^~~~\n"
       "a.tavrel:1:9: note: first defined here\n"
       "message Ping 0x1 { a uint8 }\n"
       "        ^~~~\n",
       1},
      {"an enum name used twice",
       {{"a.tavrel", "enum Mode uint8 { A 0 }\n"
       "enum Mode uint8 { B 1 }\n"}},
       {"check", "a.tavrel"},
       "a.tavrel:2:6: error: enum 'Mode' is already defined\n"
       "enum Mode uint8 { B 1 }\n"
       "     ^~~~\n"
       "a.tavrel:1:6: note: first defined here\n"
       "enum Mode uint8 { A 0 }\n"
       "     ^~~~\n",
       1},
      {"a struct name used twice",
       {{"a.tavrel", "struct P { a bool }\n"
       "struct P { b bool }\n"}},
       {"check", "a.tavrel"},
       "a.tavrel:2:8: error: struct 'P' is already defined\n"
       "struct P { b bool }\n"
       "       ^\n"
       "a.tavrel:1:8: note: first defined here\n"
       "struct P { a bool }\n"
       "       ^\n",
       1},
      {"an undefined struct near a defined one",
       {{"a.tavrel", "struct Point { x int16 }\n"
       "message M 0x1 {\n"
       "\tp struct Pont\n"
       "}\n"}},
       {"check", "a.tavrel"},
       "a.tavrel:3:11: error: struct 'Pont' is not defined; did you mean 'Point'?\n"
       "\tp struct Pont\n"
       "\t         ^~~~\n",
       1},
      {"a struct defined below its use",
       {{"a.tavrel", "message M 0x1 {\n"
       "  p struct Point\n"
       "}\n"
       "struct Point { x int16 }\n"}},
       {"check", "a.tavrel"},
       "a.tavrel:2:12: error: struct 'Point' is not defined before this field: a struct must be defined above the messages that use it\n"
       "  p struct Point\n"
       "           ^~~~~\n"
       "a.tavrel:4:8: note: 'Point' is defined here\n"
       "struct Point { x int16 }\n"
       "       ^~~~~\n",
       1},
      {"an enum defined below its use",
       {{"a.tavrel", "message M 0x1 { m enum Mode }\n"
       "enum Mode uint8 { A 0 }\n"}},
       {"check", "a.tavrel"},
       "a.tavrel:1:24: error: enum 'Mode' is not defined before this field: an enum must be defined above the messages that use it\n"
       "message M 0x1 { m enum Mode }\n"
       "                       ^~~~\n"
       "a.tavrel:2:6: note: 'Mode' is defined here\n"
       "enum Mode uint8 { A 0 }\n"
       "     ^~~~\n",
       1},
      {"a struct that is an enum",
       {{"a.tavrel", "enum Mode uint8 { A 0 }\n"
       "message M 0x1 { m struct Mode }\n"}},
       {"check", "a.tavrel"},
       "a.tavrel:2:26: error: struct 'Mode' is not defined; 'Mode' is an enum: write 'enum Mode'\n"
       "message M 0x1 { m struct Mode }\n"
       "                         ^~~~\n",
       1},
      {"an undefined enum",
       {{"a.tavrel", "enum Mode uint8 { A 0 }\n"
       "message M 0x1 { m enum Mood }\n"}},
       {"check", "a.tavrel"},
       "a.tavrel:2:24: error: enum 'Mood' is not defined; did you mean 'Mode'?\n"
       "message M 0x1 { m enum Mood }\n"
       "                       ^~~~\n",
       1},
      {"an undefined struct in an array",
       {{"a.tavrel", "message M 0x1 { a uint8 q [2] struct Q }\n"}},
       {"check", "a.tavrel"},
       "a.tavrel:1:38: error: struct 'Q' is not defined\n"
       "message M 0x1 { a uint8 q [2] struct Q }\n"
       "                                     ^\n",
       1},
      {"an unknown route tag",
       {{"a.tavrel", "message M 0x1 { a uint8 } LFET\n"}},
       {"check", "a.tavrel"},
       "a.tavrel:1:27: error: unknown route tag 'LFET': a route tag is LEFT or RIGHT; did you mean 'LEFT'?\n"
       "message M 0x1 { a uint8 } LFET\n"
       "                          ^~~~\n",
       1},
      {"an unknown route tag far from both",
       {{"a.tavrel", "message M 0x1 { a uint8 } UP\n"}},
       {"check", "a.tavrel"},
       "a.tavrel:1:27: error: unknown route tag 'UP': a route tag is LEFT or RIGHT\n"
       "message M 0x1 { a uint8 } UP\n"
       "                          ^~\n",
       1},
      {"a misspelt keyword at the end, read as a route tag",
       {{"a.tavrel", "message M 0x1 { a uint8 }\n"
       "enmu\n"}},
       {"check", "a.tavrel"},
       "a.tavrel:2:1: error: expected 'struct', 'message' or 'enum', found 'enmu'; did you mean 'enum'?\n"
       "enmu\n"
       "^~~~\n"
       "a.tavrel:1:25: note: 'enmu' was read as the route tag of message 'M', which ends here\n"
       "message M 0x1 { a uint8 }\n"
       "                        ^\n",
       1},
      {"an identifier without digits",
       {{"a.tavrel", "message M 0x { a uint8 }\n"}},
       {"check", "a.tavrel"},
       "a.tavrel:1:11: error: identifier '0x' has no hexadecimal digits\n"
       "message M 0x { a uint8 }\n"
       "          ^~\n",
       1},
      {"an identifier out of range",
       {{"a.tavrel", "message M 0x80000000 { a uint8 }\n"}},
       {"check", "a.tavrel"},
       "a.tavrel:1:11: error: identifier '0x80000000' is too large: tavrelgen accepts at most 0x7fffffff, and a CAN identifier has at most 29 bits (0x1fffffff)\n"
       "message M 0x80000000 { a uint8 }\n"
       "          ^~~~~~~~~~\n",
       1},
      {"a sourced identifier out of range",
       {{"a.tavrel", "message M 0x8000000s { a uint8 }\n"}},
       {"check", "a.tavrel"},
       "a.tavrel:1:11: error: identifier '0x8000000s' (0x80000000) is too large: tavrelgen accepts at most 0x7fffffff, and a CAN identifier has at most 29 bits (0x1fffffff)\n"
       "message M 0x8000000s { a uint8 }\n"
       "          ^~~~~~~~~~\n",
       1},
      {"an octal array length with an 8",
       {{"a.tavrel", "message M 0x1 { a [08] uint8 }\n"}},
       {"check", "a.tavrel"},
       "a.tavrel:1:20: error: array length '08' starts with 0, which makes it octal, and 8 and 9 are no octal digits; write 8\n"
       "message M 0x1 { a [08] uint8 }\n"
       "                   ^~\n",
       1},
      {"an array length out of range",
       {{"a.tavrel", "message M 0x1 { a [9999999999] uint8 }\n"}},
       {"check", "a.tavrel"},
       "a.tavrel:1:20: error: array length '9999999999' is too large: the largest is 2147483647, and a message holds at most 64 bytes\n"
       "message M 0x1 { a [9999999999] uint8 }\n"
       "                   ^~~~~~~~~~\n",
       1},
      {"a message over 64 bytes, placed on its name",
       {{"a.tavrel", "message Big 0x1 {\n"
       "  a [60] uint8\n"
       "  b uint32\n"
       "  c bool\n"
       "}\n"
       "message Next 0x2 { a uint8 }\n"}},
       {"check", "a.tavrel"},
       "a.tavrel:1:9: error: message 'Big' is 65 bytes; a CAN FD frame holds at most 64\n"
       "message Big 0x1 {\n"
       "        ^~~\n"
       "a.tavrel:4:3: note: the payload passes 64 bytes at field 'c', at offset 64\n"
       "  c bool\n"
       "  ^\n",
       1},
      {"a message far past 64 bytes, at its first field",
       {{"a.tavrel", "struct S { x uint32 y uint32 }\nmessage Huge 0x1 { s [2147483647] struct S  t [2147483647] struct S }\n"}},
       {"check", "a.tavrel"},
       "a.tavrel:2:9: error: message 'Huge' is 34359738352 bytes; a CAN FD frame holds at most 64\n"
       "message Huge 0x1 { s [2147483647] struct S  t [2147483647] struct S }\n"
       "        ^~~~\n"
       "a.tavrel:2:20: note: the payload passes 64 bytes at field 's', at offset 0\n"
       "message Huge 0x1 { s [2147483647] struct S  t [2147483647] struct S }\n"
       "                   ^\n",
       1},
  });
}

TEST(Check, Warnings) {
  RunAll({
      {"a name that is no C name",
       {{"a.tavrel", "enum Mode-A uint8 {\n"
       "  Idle 0\n"
       "}\n"}},
       {"check", "a.tavrel"},
       "a.tavrel:1:6: warning: 'Mode-A' holds '-', which a C name cannot: the generated C does not compile; use '_' instead [-Winvalid-name]\n"
       "enum Mode-A uint8 {\n"
       "     ^~~~~~\n",
       0},
      {"a name that is neither a C nor a Go name",
       {{"a.tavrel", "message M 0x1 {\n"
       "  a/b uint8\n"
       "}\n"}},
       {"check", "a.tavrel"},
       "a.tavrel:2:3: warning: 'a/b' holds '/', which neither a C nor a Go name can: the generated C does not compile and tavrelgen -goout fails; use '_' instead [-Winvalid-name]\n"
       "  a/b uint8\n"
       "  ^~~\n",
       0},
      {"C keywords",
       {{"a.tavrel", "struct P {\n"
       "  int uint8\n"
       "}\n"
       "message default 0x1 {\n"
       "  a uint8\n"
       "}\n"}},
       {"check", "a.tavrel"},
       "a.tavrel:2:3: warning: 'int' is a C keyword: the generated C does not compile; rename it [-Wc-keyword]\n"
       "  int uint8\n"
       "  ^~~\n"
       "a.tavrel:4:9: warning: 'default' is a C keyword: the C of every node that receives this message does not compile; rename it [-Wc-keyword]\n"
       "message default 0x1 {\n"
       "        ^~~~~~~\n",
       0},
      {"macros of the included headers and of the generated header",
       {{"a.tavrel", "struct P {\n"
       "  true uint8\n"
       "}\n"
       "message M 0x1 {\n"
       "  NULL uint8\n"
       "  CAN_LEFT uint8\n"
       "  messageID_M uint8\n"
       "  INT8_MAX uint8\n"
       "}\n"}},
       {"check", "a.tavrel"},
       "a.tavrel:2:3: warning: 'true' is a macro of stdbool.h, which the generated C includes: the generated C does not compile; rename it [-Wc-macro]\n"
       "  true uint8\n"
       "  ^~~~\n"
       "a.tavrel:5:3: warning: 'NULL' is a macro of stddef.h, which the generated C includes: the generated C does not compile; rename it [-Wc-macro]\n"
       "  NULL uint8\n"
       "  ^~~~\n"
       "a.tavrel:6:3: warning: 'CAN_LEFT' is a macro of the generated header: the generated C does not compile; rename it [-Wc-macro]\n"
       "  CAN_LEFT uint8\n"
       "  ^~~~~~~~\n"
       "a.tavrel:7:3: warning: 'messageID_M' is the identifier macro that the generated C declares for message 'M': the generated C does not compile; rename it [-Wc-macro]\n"
       "  messageID_M uint8\n"
       "  ^~~~~~~~~~~\n"
       "a.tavrel:4:9: note: message 'M' is defined here\n"
       "message M 0x1 {\n"
       "        ^\n"
       "a.tavrel:8:3: warning: 'INT8_MAX' is a macro of stdint.h, which the generated C includes: the generated C does not compile; rename it [-Wc-macro]\n"
       "  INT8_MAX uint8\n"
       "  ^~~~~~~~\n",
       0},
      {"names of the included headers at file scope, not as members",
       {{"a.tavrel", "struct uint8_t {\n"
       "  memcpy uint8\n"
       "}\n"
       "enum E uint8 {\n"
       "  size_t 0\n"
       "}\n"}},
       {"check", "a.tavrel"},
       "a.tavrel:1:8: warning: 'uint8_t' is declared by stdint.h, which the generated C includes: the generated C does not compile; rename it [-Wc-declared]\n"
       "struct uint8_t {\n"
       "       ^~~~~~~\n"
       "a.tavrel:5:3: warning: 'size_t' is declared by stddef.h, which the generated C includes: the generated C does not compile; rename it [-Wc-declared]\n"
       "  size_t 0\n"
       "  ^~~~~~\n",
       0},
      {"names of the generated C",
       {{"a.tavrel", "enum E uint8 {\n"
       "  work_buffer 0\n"
       "  nodeId 1\n"
       "}\n"
       "message Ping 0x1 { a uint8 }\n"
       "struct send_message_Ping { a uint8 }\n"
       "struct handle_sourced_message_Ping { a uint8 }\n"}},
       {"check", "a.tavrel"},
       "a.tavrel:2:3: warning: 'work_buffer' is a name the generated C declares itself: the generated C does not compile; rename it [-Wc-declared]\n"
       "  work_buffer 0\n"
       "  ^~~~~~~~~~~\n"
       "a.tavrel:3:3: warning: 'nodeId' is a name the generated C declares itself: the generated C does not compile; rename it [-Wc-declared]\n"
       "  nodeId 1\n"
       "  ^~~~~~\n"
       "a.tavrel:6:8: warning: 'send_message_Ping' is the transmit function that the generated C declares for message 'Ping': the generated C does not compile; rename it [-Wc-declared]\n"
       "struct send_message_Ping { a uint8 }\n"
       "       ^~~~~~~~~~~~~~~~~\n"
       "a.tavrel:5:9: note: message 'Ping' is defined here\n"
       "message Ping 0x1 { a uint8 }\n"
       "        ^~~~\n",
       0},
      {"enumerators of the vendor HAL",
       {{"a.tavrel", "enum Result uint8 {\n"
       "  SUCCESS 0\n"
       "  ERROR 1\n"
       "}\n"}},
       {"check", "a.tavrel"},
       "a.tavrel:2:3: warning: 'SUCCESS' is also an enumerator of the vendor HAL that main.h includes (STM32Cube, for one): the generated C does not compile in such a project; give your names a prefix of their own [-Wvendor-hal]\n"
       "  SUCCESS 0\n"
       "  ^~~~~~~\n"
       "a.tavrel:3:3: warning: 'ERROR' is also an enumerator of the vendor HAL that main.h includes (STM32Cube, for one): the generated C does not compile in such a project; give your names a prefix of their own [-Wvendor-hal]\n"
       "  ERROR 1\n"
       "  ^~~~~\n",
       0},
      {"two fields of one name, two members of one name",
       {{"a.tavrel", "struct P {\n"
       "  x int16\n"
       "  x int16\n"
       "}\n"
       "message M 0x1 {\n"
       "  speed uint8\n"
       "  p struct P\n"
       "  speed uint16\n"
       "}\n"}},
       {"check", "a.tavrel"},
       "a.tavrel:3:3: warning: struct 'P' already has a member 'x': the generated C does not compile (a duplicate member); rename one [-Wduplicate-field]\n"
       "  x int16\n"
       "  ^\n"
       "a.tavrel:2:3: note: the first 'x' is here\n"
       "  x int16\n"
       "  ^\n"
       "a.tavrel:8:3: warning: message 'M' already has a field 'speed': the generated C does not compile (a duplicate member); rename one [-Wduplicate-field]\n"
       "  speed uint16\n"
       "  ^~~~~\n"
       "a.tavrel:6:3: note: the first 'speed' is here\n"
       "  speed uint8\n"
       "  ^~~~~\n",
       0},
      {"two fields that are one Go field",
       {{"a.tavrel", "message M 0x1 {\n"
       "  speed uint8\n"
       "  Speed uint16\n"
       "  mode [2] uint8\n"
       "  Mode uint8\n"
       "}\n"}},
       {"check", "a.tavrel"},
       "a.tavrel:3:3: warning: fields 'speed' and 'Speed' of message 'M' are both 'Speed' in the Go file: it does not compile; rename one [-Wgo-field-case]\n"
       "  Speed uint16\n"
       "  ^~~~~\n"
       "a.tavrel:2:3: note: 'speed' is here\n"
       "  speed uint8\n"
       "  ^~~~~\n",
       0},
      {"an enumerator of two enums",
       {{"a.tavrel", "enum Mode uint8 {\n"
       "  Idle 0\n"
       "  Run 1\n"
       "}\n"
       "enum State uint8 {\n"
       "  Idle 0\n"
       "}\n"}},
       {"check", "a.tavrel"},
       "a.tavrel:6:3: warning: enumerator 'Idle' is also an enumerator of enum 'Mode': C enumerators share one name space, so the generated C does not compile; give them a prefix, such as their enum's name [-Wshared-enumerator]\n"
       "  Idle 0\n"
       "  ^~~~\n"
       "a.tavrel:2:3: note: 'Idle' of enum 'Mode' is here\n"
       "  Idle 0\n"
       "  ^~~~\n",
       0},
      {"an enumerator twice in one enum",
       {{"a.tavrel", "enum Mode uint8 {\n"
       "  Idle 0\n"
       "  Idle 1\n"
       "}\n"}},
       {"check", "a.tavrel"},
       "a.tavrel:3:3: warning: enumerator 'Idle' appears twice in enum 'Mode': the generated C does not compile; rename one [-Wduplicate-enumerator]\n"
       "  Idle 1\n"
       "  ^~~~\n"
       "a.tavrel:2:3: note: the first 'Idle' is here\n"
       "  Idle 0\n"
       "  ^~~~\n",
       0},
      {"a struct and an enum of one name",
       {{"a.tavrel", "struct Mode { a uint8 }\n"
       "enum Mode uint8 { Idle 0 }\n"}},
       {"check", "a.tavrel"},
       "a.tavrel:2:6: warning: 'Mode' is both a struct and an enum in the generated header: the generated C does not compile; rename one [-Wduplicate-name]\n"
       "enum Mode uint8 { Idle 0 }\n"
       "     ^~~~\n"
       "a.tavrel:1:8: note: the first 'Mode' is here\n"
       "struct Mode { a uint8 }\n"
       "       ^~~~\n",
       0},
      {"an enumerator named like a struct",
       {{"a.tavrel", "struct Idle { a uint8 }\n"
       "enum Mode uint8 { Idle 0 }\n"}},
       {"check", "a.tavrel"},
       "a.tavrel:2:19: warning: 'Idle' is both a struct and an enumerator of enum 'Mode' in the generated header: the generated C does not compile; rename one [-Wduplicate-name]\n"
       "enum Mode uint8 { Idle 0 }\n"
       "                  ^~~~\n"
       "a.tavrel:1:8: note: the first 'Idle' is here\n"
       "struct Idle { a uint8 }\n"
       "       ^~~~\n",
       0},
      {"enum values that do not fit their base type",
       {{"a.tavrel", "enum A uint8 {\n"
       "  X 300\n"
       "}\n"
       "enum B int8 {\n"
       "  Y 200\n"
       "}\n"
       "enum C bool {\n"
       "  Z 2\n"
       "}\n"
       "enum D uint32 {\n"
       "  W 0x123456789\n"
       "}\n"}},
       {"check", "a.tavrel"},
       "a.tavrel:2:5: warning: value '300' of enumerator 'X' does not fit uint8, the base type of enum 'A' (at most 255): it is sent as 44; choose a wider base type or a smaller value [-Wenum-value-cut]\n"
       "  X 300\n"
       "    ^~~\n"
       "a.tavrel:1:8: note: enum 'A' is sent as uint8 here\n"
       "enum A uint8 {\n"
       "       ^~~~~\n"
       "a.tavrel:5:5: warning: value '200' of enumerator 'Y' does not fit int8, the base type of enum 'B' (at most 127): it is sent as -56; choose a wider base type or a smaller value [-Wenum-value-cut]\n"
       "  Y 200\n"
       "    ^~~\n"
       "a.tavrel:4:8: note: enum 'B' is sent as int8 here\n"
       "enum B int8 {\n"
       "       ^~~~\n"
       "a.tavrel:8:5: warning: value '2' of enumerator 'Z' does not fit bool, the base type of enum 'C' (at most 1): it is sent as 1; choose a wider base type or a smaller value [-Wenum-value-cut]\n"
       "  Z 2\n"
       "    ^\n"
       "a.tavrel:7:8: note: enum 'C' is sent as bool here\n"
       "enum C bool {\n"
       "       ^~~~\n"
       "a.tavrel:11:5: warning: value '0x123456789' of enumerator 'W' does not fit uint32, the base type of enum 'D' (at most 4294967295): it is sent as 591751049; choose a wider base type or a smaller value [-Wenum-value-cut]\n"
       "  W 0x123456789\n"
       "    ^~~~~~~~~~~\n"
       "a.tavrel:10:8: note: enum 'D' is sent as uint32 here\n"
       "enum D uint32 {\n"
       "       ^~~~~~\n",
       0},
      {"an enum value beyond ISO C's range",
       {{"a.tavrel", "enum D uint32 {\n"
       "  W 0x80000000\n"
       "  V 2147483647\n"
       "}\n"}},
       {"check", "a.tavrel"},
       "a.tavrel:2:5: warning: value '0x80000000' of enumerator 'W' is above 2147483647, the largest enumerator ISO C allows: strict compilers (-pedantic-errors) refuse the generated header; choose a smaller value [-Wenum-value-int]\n"
       "  W 0x80000000\n"
       "    ^~~~~~~~~~\n",
       0},
      {"enum values that are no C numbers",
       {{"a.tavrel", "enum E uint8 {\n"
       "  A 08\n"
       "  B 0x\n"
       "  C 010\n"
       "}\n"}},
       {"check", "a.tavrel"},
       "a.tavrel:2:5: warning: value '08' of enumerator 'A' is no C number (a leading 0 makes it octal, and 8 and 9 are no octal digits): the generated C does not compile [-Wenum-value-syntax]\n"
       "  A 08\n"
       "    ^~\n"
       "a.tavrel:3:5: warning: value '0x' of enumerator 'B' is no C number (0x without digits): the generated C does not compile [-Wenum-value-syntax]\n"
       "  B 0x\n"
       "    ^~\n",
       0},
      {"a struct and a message of one name",
       {{"a.tavrel", "message Pos 0x1 { a uint8 }\n"
       "struct Pos { x int16 }\n"}},
       {"check", "a.tavrel"},
       "a.tavrel:2:8: warning: struct 'Pos' and message 'Pos' are both the Go type 'Pos': the Go file does not compile; rename one [-Wgo-type-clash]\n"
       "struct Pos { x int16 }\n"
       "       ^~~\n"
       "a.tavrel:1:9: note: message 'Pos' is here\n"
       "message Pos 0x1 { a uint8 }\n"
       "        ^~~\n",
       0},
      {"a Go keyword as a type name",
       {{"a.tavrel", "struct type { x int16 }\n"
       "message range 0x1 { a uint8 }\n"
       "message Map 0x2 { func uint8 }\n"}},
       {"check", "a.tavrel"},
       "a.tavrel:1:8: warning: 'type' is a Go keyword: tavrelgen -goout fails, since the Go file cannot declare a type of this name; rename it [-Wgo-keyword]\n"
       "struct type { x int16 }\n"
       "       ^~~~\n"
       "a.tavrel:2:9: warning: 'range' is a Go keyword: tavrelgen -goout fails, since the Go file cannot declare a type of this name; rename it [-Wgo-keyword]\n"
       "message range 0x1 { a uint8 }\n"
       "        ^~~~~\n",
       0},
      {"-go=false: what breaks only the Go file is left out, the C's faults stay",
       {{"a.tavrel", "struct type { x int16 }\n"
       "message Pos 0x1 {\n"
       "  speed uint8\n"
       "  Speed uint8\n"
       "  a/b uint8\n"
       "}\n"
       "struct Pos { x int16 }\n"}},
       {"check", "-go=false", "a.tavrel"},
       "a.tavrel:5:3: warning: 'a/b' holds '/', which a C name cannot: the generated C does not compile; use '_' instead [-Winvalid-name]\n"
       "  a/b uint8\n"
       "  ^~~\n",
       0},
      {"identifiers beyond 29 bits",
       {{"a.tavrel", "message A 0x20000000 { a uint8 }\n"
       "message B 0x1FFFFFFs { a uint8 }\n"
       "message C 0x3000000s { a uint8 }\n"
       "message D 0x1FFFFFEF { a uint8 }\n"}},
       {"check", "a.tavrel"},
       "a.tavrel:1:11: warning: identifier 0x20000000 exceeds 0x1fffffff, the largest CAN identifier (29 bits): no bus carries it; choose a smaller identifier [-Widentifier-range]\n"
       "message A 0x20000000 { a uint8 }\n"
       "          ^~~~~~~~~~\n"
       "a.tavrel:3:11: warning: the identifiers 0x30000000 to 0x3000000f of this sourced message exceed 0x1fffffff, the largest CAN identifier (29 bits): no bus carries them, and the dispatcher never recognises the message; choose a smaller identifier [-Widentifier-range]\n"
       "message C 0x3000000s { a uint8 }\n"
       "          ^~~~~~~~~~\n",
       0},
      {"-Werror makes warnings errors",
       {{"a.tavrel", "message M 0x20000000 {\n"
       "  int uint8\n"
       "}\n"}},
       {"check", "-Werror", "a.tavrel"},
       "a.tavrel:1:11: error: identifier 0x20000000 exceeds 0x1fffffff, the largest CAN identifier (29 bits): no bus carries it; choose a smaller identifier [-Werror=identifier-range]\n"
       "message M 0x20000000 {\n"
       "          ^~~~~~~~~~\n"
       "a.tavrel:2:3: error: 'int' is a C keyword: the generated C does not compile; rename it [-Werror=c-keyword]\n"
       "  int uint8\n"
       "  ^~~\n",
       1},
      {"-Werror without warnings",
       {{"a.tavrel", "message M 0x1 {\n"
       "  a uint8\n"
       "}\n"}},
       {"check", "-Werror", "a.tavrel"},
       "",
       0},
  });
}

// The -W options pick warnings by name or group, in order; a name that is
// neither is a mistake on the command line.
TEST(Check, WarningOptions) {
  const std::vector<std::pair<std::string, std::optional<std::string>>> files = {
      {"a.tavrel", "enum R uint8 { SUCCESS 0 }\nmessage M 0x20000000 { default uint8 }\n"}};
  const std::string hal = "a.tavrel:1:16: {}: 'SUCCESS' is also an enumerator of the vendor HAL that main.h includes "
                          "(STM32Cube, for one): the generated C does not compile in such a project; give your names a "
                          "prefix of their own [-{}]\nenum R uint8 { SUCCESS 0 }\n               ^~~~~~~\n";
  const std::string id = "a.tavrel:2:11: {}: identifier 0x20000000 exceeds 0x1fffffff, the largest CAN identifier (29 "
                         "bits): no bus carries it; choose a smaller identifier [-{}]\nmessage M 0x20000000 { default "
                         "uint8 }\n          ^~~~~~~~~~\n";
  const std::string keyword = "a.tavrel:2:24: {}: 'default' is a C keyword: the generated C does not compile; rename "
                              "it [-{}]\nmessage M 0x20000000 { default uint8 }\n                       ^~~~~~~\n";
  // The text with its severity and option filled in.
  auto as = [](std::string text, std::string_view severity, std::string_view option) {
    text.replace(text.find("{}"), 2, severity);
    text.replace(text.find("{}"), 2, option);
    return text;
  };
  const std::string warnings = as(hal, "warning", "Wvendor-hal") + as(id, "warning", "Widentifier-range") +
                               as(keyword, "warning", "Wc-keyword");
  RunAll({
      {"none", files, {"check", "a.tavrel"}, warnings, 0},
      {"one left out", files, {"check", "-Wno-vendor-hal", "a.tavrel"},
       as(id, "warning", "Widentifier-range") + as(keyword, "warning", "Wc-keyword"), 0},
      {"a group left out", files, {"check", "-Wno-c-compile", "a.tavrel"}, as(id, "warning", "Widentifier-range"), 0},
      {"a group left out, one of it back", files, {"check", "-Wno-c-compile", "-Wc-keyword", "a.tavrel"},
       as(id, "warning", "Widentifier-range") + as(keyword, "warning", "Wc-keyword"), 0},
      {"a group made errors, one of it left out", files,
       {"check", "-Werror=c-compile", "-Wno-vendor-hal", "a.tavrel"},
       as(id, "warning", "Widentifier-range") + as(keyword, "error", "Werror=c-keyword"), 1},
      {"-Wno-NAME wins over a later -Werror=GROUP", files,
       {"check", "-Wno-vendor-hal", "-Werror=c-compile", "a.tavrel"},
       as(id, "warning", "Widentifier-range") + as(keyword, "error", "Werror=c-keyword"), 1},
      {"all errors but a group", files, {"check", "-Werror", "-Wno-error=c-compile", "a.tavrel"},
       as(hal, "warning", "Wvendor-hal") + as(id, "error", "Werror=identifier-range") +
           as(keyword, "warning", "Wc-keyword"),
       1},
      {"one error, later not", files, {"check", "-Werror=c-keyword", "-Wno-error=c-keyword", "a.tavrel"}, warnings, 0},
      {"-w leaves out every warning", files, {"check", "-Werror", "-w", "a.tavrel"}, "", 0},
      {"a mistyped name", files, {"check", "-Wno-c-keywrd", "a.tavrel"},
       "tavrel check: unknown warning option '-Wno-c-keywrd'; did you mean '-Wno-c-keyword'?\n" +
           std::string(kCheckUsage),
       2},
      {"a mistyped group", files, {"check", "-Werror=c-compil", "a.tavrel"},
       "tavrel check: unknown warning option '-Werror=c-compil'; did you mean '-Werror=c-compile'?\n" +
           std::string(kCheckUsage),
       2},
      {"an unknown name", files, {"check", "-Wall", "a.tavrel"},
       "tavrel check: unknown warning option '-Wall'; 'tavrel help warnings' lists the warnings\n" +
           std::string(kCheckUsage),
       2},
  });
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

TEST(Check, ReceiveList) {
  RunAll({
      {"every name a message",
       {{"a.tavrel", "message Status 0x1s { a uint8 }\n"
       "message Command 0x20 { a uint8 }\n"}},
       {"check", "-receive", "Status,Command,Status", "a.tavrel"},
       "",
       0},
      {"an empty list",
       {{"a.tavrel", "message Status 0x1s { a uint8 }\n"
       "message Command 0x20 { a uint8 }\n"}},
       {"check", "-receive", "", "a.tavrel"},
       "",
       0},
      {"given twice: the last counts, the first is named",
       {{"a.tavrel", "message Status 0x1s { a uint8 }\n"
       "message Command 0x20 { a uint8 }\n"}},
       {"check", "-receive", "Command", "-receive=Statu", "a.tavrel"},
       "tavrel check: warning: -receive is given 2 times: tavrelgen keeps only the last list, 'Statu', and ignores "
       "'Command'; join the lists with commas [-Wrepeated-receive]\n"
       "tavrel check: error: -receive names 'Statu', which is no message; did you mean 'Status'?\n"
       "a.tavrel:1:9: note: 'Status' is defined here\n"
       "message Status 0x1s { a uint8 }\n"
       "        ^~~~~~\n",
       1},
      {"given three times, made an error",
       {{"a.tavrel", "message Status 0x1s { a uint8 }\n"
       "message Command 0x20 { a uint8 }\n"}},
       {"check", "-Werror=command-line", "-receive", "Command", "-receive", "", "-receive", "Status", "a.tavrel"},
       "tavrel check: error: -receive is given 3 times: tavrelgen keeps only the last list, 'Status', and ignores "
       "'Command' and ''; join the lists with commas [-Werror=repeated-receive]\n",
       1},
      {"names that are no message, each reported",
       {{"a.tavrel", "message Status 0x1s { a uint8 }\n"
       "message Command 0x20 { a uint8 }\n"}},
       {"check", "-receive", "Statu,Comand,Ping", "a.tavrel"},
       "tavrel check: error: -receive names 'Statu', which is no message; did you mean 'Status'?\n"
       "a.tavrel:1:9: note: 'Status' is defined here\n"
       "message Status 0x1s { a uint8 }\n"
       "        ^~~~~~\n"
       "tavrel check: error: -receive names 'Comand', which is no message; did you mean 'Command'?\n"
       "a.tavrel:2:9: note: 'Command' is defined here\n"
       "message Command 0x20 { a uint8 }\n"
       "        ^~~~~~~\n"
       "tavrel check: error: -receive names 'Ping', which is no message\n",
       1},
      {"case matters",
       {{"a.tavrel", "message Status 0x1s { a uint8 }\n"
       "message Command 0x20 { a uint8 }\n"}},
       {"check", "-receive", "status", "a.tavrel"},
       "tavrel check: error: -receive names 'status', which is no message; did you mean 'Status'?\n"
       "a.tavrel:1:9: note: 'Status' is defined here\n"
       "message Status 0x1s { a uint8 }\n"
       "        ^~~~~~\n",
       1},
      {"blanks are not trimmed",
       {{"a.tavrel", "message Status 0x1s { a uint8 }\n"
       "message Command 0x20 { a uint8 }\n"}},
       {"check", "-receive", "Status, Command", "a.tavrel"},
       "tavrel check: error: -receive name ' Command' has blanks around it, which tavrelgen keeps: remove them\n",
       1},
      {"a struct or an enum, and blanks together with a typo, each in one error",
       {{"a.tavrel", "struct Point { x int8 }\n"
       "enum Mode uint8 { a 1 }\n"
       "message Command 0x20 { a uint8 }\n"}},
       {"check", "-receive", "Point, Mode,Comand ", "a.tavrel"},
       "tavrel check: error: -receive names 'Point', which is a struct, not a message\n"
       "a.tavrel:1:8: note: struct 'Point' is defined here\n"
       "struct Point { x int8 }\n"
       "       ^~~~~\n"
       "tavrel check: error: -receive name ' Mode' has blanks around it, which tavrelgen keeps, and names an enum, not a message\n"
       "a.tavrel:2:6: note: enum 'Mode' is defined here\n"
       "enum Mode uint8 { a 1 }\n"
       "     ^~~~\n"
       "tavrel check: error: -receive name 'Comand ' has blanks around it, which tavrelgen keeps, and is no message; did you mean 'Command'?\n"
       "a.tavrel:3:9: note: 'Command' is defined here\n"
       "message Command 0x20 { a uint8 }\n"
       "        ^~~~~~~\n",
       1},
      {"empty pieces",
       {{"a.tavrel", "message Status 0x1s { a uint8 }\n"
       "message Command 0x20 { a uint8 }\n"}},
       {"check", "-receive", "Status,,Command,", "a.tavrel"},
       "tavrel check: error: -receive holds an empty name (two commas in a row, or a comma at its start or end)\n"
       "tavrel check: error: -receive holds an empty name (two commas in a row, or a comma at its start or end)\n",
       1},
      {"warnings come first",
       {{"a.tavrel", "message int 0x1 { a uint8 }\n"}},
       {"check", "-receive", "Int", "a.tavrel"},
       "a.tavrel:1:9: warning: 'int' is a C keyword: the C of every node that receives this message does not compile; rename it [-Wc-keyword]\n"
       "message int 0x1 { a uint8 }\n"
       "        ^~~\n"
       "tavrel check: error: -receive names 'Int', which is no message; did you mean 'int'?\n"
       "a.tavrel:1:9: note: 'int' is defined here\n"
       "message int 0x1 { a uint8 }\n"
       "        ^~~\n",
       1},
  });
}

// The files are joined with nothing between them: a '#' comment without a
// line feed at the end of a file swallows the start of the next one.
TEST(Check, CommentRunningOnIntoTheNextFile) {
  RunAll({
      {"accepted, with a warning at the comment",
       {{"a.tavrel", "message A 0x1 { a uint8 }\n"
       "# the end"}, {"b.tavrel", "message B 0x2 { b uint8 }\n"
       "message C 0x3 { c uint8 }\n"}},
       {"check", "a.tavrel", "b.tavrel"},
       "a.tavrel:2:1: warning: this comment has no line feed at the end of 'a.tavrel', so it runs on into 'b.tavrel' and swallows the start of it; end 'a.tavrel' with a line feed [-Wrun-on-comment]\n"
       "# the end\n"
       "^~~~~~~~~\n"
       "b.tavrel:1:1: note: the comment swallows this\n"
       "message B 0x2 { b uint8 }\n"
       "^~~~~~~~~~~~~~~~~~~~~~~~~\n",
       0},
      {"an error further on gets a note at the comment",
       {{"a.tavrel", "message A 0x1 { a uint8 } # the end"}, {"b.tavrel", "message C 0x3 {\n"
       "  c uint8\n"
       "}\n"}},
       {"check", "a.tavrel", "b.tavrel"},
       "b.tavrel:2:5: error: expected 'struct', 'message', 'enum' or end of input, found 'uint8'\n"
       "  c uint8\n"
       "    ^~~~~\n"
       "a.tavrel:1:27: note: this comment has no line feed at the end of 'a.tavrel', so it runs on into 'b.tavrel' and swallows the start of it\n"
       "message A 0x1 { a uint8 } # the end\n"
       "                          ^~~~~~~~~\n",
       1},
      {"nothing swallowed but blanks, nothing said",
       {{"a.tavrel", "message A 0x1 { a uint8 }\n"
       "# the end"}, {"b.tavrel", "  \n"
       "message B 0x2 { b uint8 }\n"}},
       {"check", "a.tavrel", "b.tavrel"},
       "",
       0},
  });
}

TEST(Check, CommandLine) {
  RunAll({
      {"no files",
       {},
       {"check"},
       "tavrel check: no input files\n" + std::string(kCheckUsage),
       2},
      {"an undefined option",
       {{"a.tavrel", ""}},
       {"check", "-x", "a.tavrel"},
       "tavrel check: flag provided but not defined: -x\n" + std::string(kCheckUsage),
       2},
      {"an option without its value",
       {},
       {"check", "-receive"},
       "tavrel check: flag needs an argument: -receive\n" + std::string(kCheckUsage),
       2},
      {"a missing file",
       {{"a.tavrel", "message M 0x1 { a uint8 }\n"}},
       {"check", "a.tavrel", "missing.tavrel"},
       "tavrel check: error: open missing.tavrel: no such file or directory\n",
       1},
      {"a directory",
       {{"dir", std::nullopt}},
       {"check", "dir"},
       "tavrel check: error: read dir: is a directory\n",
       1},
      {"options stop at the first file",
       {{"a.tavrel", "message M 0x1 { a uint8 }\n"}},
       {"check", "--", "-Werror", "a.tavrel"},
       "tavrel check: error: open -Werror: no such file or directory\n",
       1},
      {"an option after a file",
       {{"a.tavrel", "message M 0x1 { a uint8 }\n"}},
       {"check", "a.tavrel", "-Werror"},
       "tavrel check: error: open -Werror: no such file or directory; options go before the file names\n",
       1},
  });
}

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
      {"a command's options",
       {},
       {"help", "check"},
       "",
       0,
       std::string(kCheckUsage)},
      {"check -h",
       {},
       {"check", "-h"},
       "",
       0,
       std::string(kCheckUsage)},
      {"an unknown command",
       {},
       {"chek"},
       "tavrel: unknown command 'chek'; did you mean 'check'?\n"
       "Run 'tavrel help' for the list of commands.\n",
       2,
       ""},
      {"help for an unknown command",
       {},
       {"help", "nope"},
       "tavrel: unknown command 'nope'\n"
       "Run 'tavrel help' for the list of commands.\n",
       2,
       ""},
      {"the version, as tavrelgen writes it",
       {},
       {"-version"},
       "",
       0,
       "Version v2.2.0\n"},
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
