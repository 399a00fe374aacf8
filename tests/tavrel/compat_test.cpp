// tavrel compat as a user meets it: two versions of the definitions and a
// command line in, the exact standard error, standard output and status
// out. One or more cases per rule, renames matched by identifier, struct
// changes seen through two messages, the warning options, both output
// formats, and the old or new definitions failing to load.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "support/files.hpp"
#include "support/process.hpp"

namespace tavrel::testing {
namespace {

struct Case {
  const char* title;
  std::vector<std::pair<std::string, std::string>> files;
  std::vector<std::string> args;  // after the program name
  std::string err;
  int status;
  std::string out = "";
};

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
  }
}

const std::string kCompatUsage =
    "Usage: tavrel compat [-old FILE]... [-git REF] [-format text|json] [-Wno-NAME|-Werror|-Werror=NAME]... [-w] FILE...\n"
    "\n"
    "Compares the definition files with an older version of them, the -old files\n"
    "or the same paths at a Git revision, and reports on standard error what\n"
    "breaks the wire between old and new firmware (errors, status 1), what stays\n"
    "compatible with a warning, and what no longer compiles against the new names\n"
    "(warnings; status 0, or 1 when -Werror makes one an error).\n"
    "\n"
    "Options:\n"
    "  -WNAME\n"
    "    \tA warning's NAME, or a group's: -Wno-NAME leaves it out, -Werror=NAME makes it an error, -Wno-error=NAME keeps it a warning under -Werror, which makes every warning an error; 'tavrel help compat' lists them\n"
    "  -format FORMAT\n"
    "    \tOutput FORMAT: text on standard error, or json, one object per finding on standard output (default \"text\")\n"
    "  -git REF\n"
    "    \tCompare with the same paths at Git revision REF\n"
    "  -old FILE\n"
    "    \tAn old definition FILE; repeat it for several, in the order tavrelgen joins them\n"
    "  -w\tLeave out every warning\n"
    "\n"
    "Rules (errors cannot be left out; warnings by NAME or by group):\n"
    "  errors:\n"
    "    message-removed     a message of the old definitions is gone\n"
    "    identifier-changed  a message's identifier changed\n"
    "    sourced-changed     a message became sourced, or is no longer sourced\n"
    "    identifier-reused   an old message's identifier is dispatched to another message now\n"
    "    route-changed       a message goes to another bus\n"
    "    field-moved         a scalar travels at another offset\n"
    "    field-resized       a scalar travels in another number of bytes\n"
    "    field-signedness    a scalar changed between signed and unsigned\n"
    "    field-kind          a scalar changed its base type (bool and uint8 included)\n"
    "    enum-carrier        an enum field travels in another base type\n"
    "    field-removed       a scalar is gone and new receivers read its bytes as another one\n"
    "    payload-shrank      a message's payload is shorter\n"
    "    enumerator-value    an enumerator stands for another number\n"
    "    enumerator-removed  an enumerator is gone from an enum a message carries\n"
    "  warnings, group compatible:\n"
    "    field-appended      fields appended after the old payload\n"
    "    frame-grew          a message needs a longer frame (a larger DLC)\n"
    "    enumerator-added    an enumerator added to an enum a message carries\n"
    "  warnings, group renamed:\n"
    "    message-renamed     a message renamed, same identifier\n"
    "    field-renamed       a field renamed at the same place and type\n"
    "    member-renamed      a struct member renamed at the same place and type\n"
    "    struct-renamed      a struct renamed, same members\n"
    "    enum-renamed        an enum renamed, same carrier\n"
    "    enumerator-renamed  an enumerator renamed, same number\n";

TEST(Compat, Rules) {
  RunAll({
      {"comments, blanks, order, new messages, structs and enums: compatible",
       {{"old.tavrel", "message A 0x10 {\n"
          "  a uint8\n"
          "}\n"
          "message B 0x20 {\n"
          "  b int16\n"
          "}\n"},
        {"new.tavrel", "# B first now\n"
          "message B 0x20 { b int16 }\n"
          "\n"
          "enum E uint8 { One 1 }\n"
          "struct S { s bool }\n"
          "message A 0x10 {\n"
          "  a uint8 # the same\n"
          "}\n"
          "message C 0x30 { e enum E t struct S }\n"}},
       {"compat", "-old", "old.tavrel", "new.tavrel"},
       "compatible\n",
       0},
      {"a message removed is reported at the old place",
       {{"old.tavrel", "message A 0x10 { a uint8 }\n"
          "message B 0x20 { b uint8 }\n"},
        {"new.tavrel", "message A 0x10 { a uint8 }\n"}},
       {"compat", "-old", "old.tavrel", "new.tavrel"},
       "old.tavrel:2:9: error: message 'B' (0x20) is gone: old receivers wait for frames that new firmware no longer sends, and new firmware drops the old senders' frames [message-removed]\n"
       "message B 0x20 { b uint8 }\n"
       "        ^\n"
       "1 error, 0 warnings\n",
       1},
      {"identifier and sourced flag changed",
       {{"old.tavrel", "message A 0x10 { a uint8 }\n"
          "message B 0x120 { b uint8 }\n"},
        {"new.tavrel", "message A 0x11 { a uint8 }\n"
          "message B 0x12s { b uint8 }\n"}},
       {"compat", "-old", "old.tavrel", "new.tavrel"},
       "new.tavrel:1:11: error: message 'A' changed identifier from 0x10 to 0x11: old and new firmware do not recognise each other's frames [identifier-changed]\n"
       "message A 0x11 { a uint8 }\n"
       "          ^~~~\n"
       "old.tavrel:1:11: note: the old identifier is here\n"
       "message A 0x10 { a uint8 }\n"
       "          ^~~~\n"
       "new.tavrel:2:11: error: message 'B' is sourced now: new receivers take the low four bits of the identifier for the sender's node number [sourced-changed]\n"
       "message B 0x12s { b uint8 }\n"
       "          ^~~~~\n"
       "old.tavrel:2:11: note: the old identifier is here\n"
       "message B 0x120 { b uint8 }\n"
       "          ^~~~~\n"
       "2 errors, 0 warnings\n",
       1},
      {"a sourced block over an old identifier",
       {{"old.tavrel", "message A 0x123 { a uint8 }\n"},
        {"new.tavrel", "message A 0x500 { a uint8 }\n"
          "message C 0x12s { c uint8 }\n"}},
       {"compat", "-old", "old.tavrel", "new.tavrel"},
       "new.tavrel:1:11: error: message 'A' changed identifier from 0x123 to 0x500: old and new firmware do not recognise each other's frames [identifier-changed]\n"
       "message A 0x500 { a uint8 }\n"
       "          ^~~~~\n"
       "old.tavrel:1:11: note: the old identifier is here\n"
       "message A 0x123 { a uint8 }\n"
       "          ^~~~~\n"
       "new.tavrel:2:11: error: identifier 0x123 of old message 'A' belongs to message 'C' now: new receivers decode old 'A' frames as 'C' [identifier-reused]\n"
       "message C 0x12s { c uint8 }\n"
       "          ^~~~~\n"
       "old.tavrel:1:11: note: old message 'A' is here\n"
       "message A 0x123 { a uint8 }\n"
       "          ^~~~~\n"
       "2 errors, 0 warnings\n",
       1},
      {"an old sourced block's identifier taken by a new message",
       {{"old.tavrel", "message A 0x12s { a uint8 }\n"},
        {"new.tavrel", "message A 0x13s { a uint8 }\n"
          "message D 0x127 { d uint8 }\n"}},
       {"compat", "-old", "old.tavrel", "new.tavrel"},
       "new.tavrel:1:11: error: message 'A' changed identifier from 0x120 to 0x130: old and new firmware do not recognise each other's frames [identifier-changed]\n"
       "message A 0x13s { a uint8 }\n"
       "          ^~~~~\n"
       "old.tavrel:1:11: note: the old identifier is here\n"
       "message A 0x12s { a uint8 }\n"
       "          ^~~~~\n"
       "new.tavrel:2:11: error: identifier 0x127 of old message 'A' belongs to message 'D' now: new receivers decode old 'A' frames as 'D' [identifier-reused]\n"
       "message D 0x127 { d uint8 }\n"
       "          ^~~~~\n"
       "old.tavrel:1:11: note: old message 'A' is here\n"
       "message A 0x12s { a uint8 }\n"
       "          ^~~~~\n"
       "2 errors, 0 warnings\n",
       1},
      {"renames matched by identifier: message, field, struct, member",
       {{"old.tavrel", "struct Point {\n"
          "  x int16\n"
          "  y int16\n"
          "}\n"
          "message Command 0x200 {\n"
          "  speed uint16\n"
          "  at struct Point\n"
          "}\n"},
        {"new.tavrel", "struct Place {\n"
          "  x int16\n"
          "  north int16\n"
          "}\n"
          "message Order 0x200 {\n"
          "  velocity uint16\n"
          "  at struct Place\n"
          "}\n"}},
       {"compat", "-old", "old.tavrel", "new.tavrel"},
       "new.tavrel:5:9: warning: message 'Command' renamed to 'Order' (same identifier 0x200): firmware that uses its handler, functions or identifier constant no longer compiles [-Wmessage-renamed]\n"
       "message Order 0x200 {\n"
       "        ^~~~~\n"
       "old.tavrel:5:9: note: the old name is here\n"
       "message Command 0x200 {\n"
       "        ^~~~~~~\n"
       "new.tavrel:6:3: warning: field 'speed' of message 'Order' renamed to 'velocity': firmware that sets or reads it by the old name no longer compiles [-Wfield-renamed]\n"
       "  velocity uint16\n"
       "  ^~~~~~~~\n"
       "old.tavrel:6:3: note: the old name is here\n"
       "  speed uint16\n"
       "  ^~~~~\n"
       "new.tavrel:3:3: warning: member 'y' of struct 'Place' renamed to 'north': firmware that sets or reads it by the old name no longer compiles [-Wmember-renamed]\n"
       "  north int16\n"
       "  ^~~~~\n"
       "old.tavrel:3:3: note: the old name is here\n"
       "  y int16\n"
       "  ^\n"
       "new.tavrel:1:8: warning: struct 'Point' renamed to 'Place': firmware that declares it by the old name no longer compiles [-Wstruct-renamed]\n"
       "struct Place {\n"
       "       ^~~~~\n"
       "old.tavrel:1:8: note: the old name is here\n"
       "struct Point {\n"
       "       ^~~~~\n"
       "0 errors, 4 warnings\n",
       0},
      {"route tag changed",
       {{"old.tavrel", "message A 0x10 { a uint8 }\n"},
        {"new.tavrel", "message A 0x10 { a uint8 } LEFT\n"}},
       {"compat", "-old", "old.tavrel", "new.tavrel"},
       "new.tavrel:1:28: error: message 'A' goes to the left bus now, it went to every bus [route-changed]\n"
       "message A 0x10 { a uint8 } LEFT\n"
       "                           ^~~~\n"
       "old.tavrel:1:9: note: the old route is here\n"
       "message A 0x10 { a uint8 }\n"
       "        ^\n"
       "1 error, 0 warnings\n",
       1},
      {"a struct member added, seen through two messages",
       {{"old.tavrel", "struct Point {\n"
          "  x int16\n"
          "  y int16\n"
          "}\n"
          "message A 0x10 { p struct Point }\n"
          "message B 0x20 { q [2] struct Point }\n"},
        {"new.tavrel", "struct Point {\n"
          "  x int16\n"
          "  z uint8\n"
          "  y int16\n"
          "}\n"
          "message A 0x10 { p struct Point }\n"
          "message B 0x20 { q [2] struct Point }\n"}},
       {"compat", "-old", "old.tavrel", "new.tavrel"},
       "new.tavrel:6:18: error: 'p.y' of message 'A' moved from offset 2 to offset 3: old and new firmware read each other's values from the wrong bytes [field-moved]\n"
       "message A 0x10 { p struct Point }\n"
       "                 ^\n"
       "old.tavrel:5:18: note: the old 'p.y' is here, at offset 2\n"
       "message A 0x10 { p struct Point }\n"
       "                 ^\n"
       "new.tavrel:1:8: note: member 'z' was added to struct 'Point' here\n"
       "struct Point {\n"
       "       ^~~~~\n"
       "new.tavrel:7:18: error: 'q[0].y' of message 'B' moved from offset 2 to offset 3: old and new firmware read each other's values from the wrong bytes [field-moved]\n"
       "message B 0x20 { q [2] struct Point }\n"
       "                 ^\n"
       "old.tavrel:6:18: note: the old 'q[0].y' is here, at offset 2\n"
       "message B 0x20 { q [2] struct Point }\n"
       "                 ^\n"
       "new.tavrel:1:8: note: member 'z' was added to struct 'Point' here\n"
       "struct Point {\n"
       "       ^~~~~\n"
       "2 errors, 0 warnings\n",
       1},
      {"struct members reordered",
       {{"old.tavrel", "struct Point {\n"
          "  x int16\n"
          "  y int16\n"
          "}\n"
          "message A 0x10 { p struct Point }\n"},
        {"new.tavrel", "struct Point {\n"
          "  y int16\n"
          "  x int16\n"
          "}\n"
          "message A 0x10 { p struct Point }\n"}},
       {"compat", "-old", "old.tavrel", "new.tavrel"},
       "new.tavrel:5:18: error: 'p.x' of message 'A' moved from offset 0 to offset 2: old and new firmware read each other's values from the wrong bytes [field-moved]\n"
       "message A 0x10 { p struct Point }\n"
       "                 ^\n"
       "old.tavrel:5:18: note: the old 'p.x' is here, at offset 0\n"
       "message A 0x10 { p struct Point }\n"
       "                 ^\n"
       "new.tavrel:1:8: note: the members of struct 'Point' were reordered here\n"
       "struct Point {\n"
       "       ^~~~~\n"
       "1 error, 0 warnings\n",
       1},
      {"a field inserted moves the next one",
       {{"old.tavrel", "message A 0x10 {\n"
          "  a uint8\n"
          "  b uint8\n"
          "}\n"},
        {"new.tavrel", "message A 0x10 {\n"
          "  a uint8\n"
          "  max int8\n"
          "  b uint8\n"
          "}\n"}},
       {"compat", "-old", "old.tavrel", "new.tavrel"},
       "new.tavrel:4:3: error: 'b' of message 'A' moved from offset 1 to offset 2: old and new firmware read each other's values from the wrong bytes [field-moved]\n"
       "  b uint8\n"
       "  ^\n"
       "old.tavrel:3:3: note: the old 'b' is here, at offset 1\n"
       "  b uint8\n"
       "  ^\n"
       "1 error, 0 warnings\n",
       1},
      {"size, signedness, kind and enum carrier",
       {{"old.tavrel", "enum E uint8 { On 1 }\n"
          "message A 0x10 {\n"
          "  s uint16\n"
          "  t int8\n"
          "  u bool\n"
          "  e enum E\n"
          "  w uint8\n"
          "}\n"},
        {"new.tavrel", "enum E int8 { On 1 }\n"
          "message A 0x10 {\n"
          "  s int16\n"
          "  t uint8\n"
          "  u uint8\n"
          "  e enum E\n"
          "  w uint16\n"
          "}\n"}},
       {"compat", "-old", "old.tavrel", "new.tavrel"},
       "new.tavrel:3:3: error: 's' of message 'A' changed from uint16 to int16: values with the top bit set arrive with the other sign [field-signedness]\n"
       "  s int16\n"
       "  ^\n"
       "old.tavrel:3:3: note: the old 's' is here, at offset 0\n"
       "  s uint16\n"
       "  ^\n"
       "new.tavrel:4:3: error: 't' of message 'A' changed from int8 to uint8: values with the top bit set arrive with the other sign [field-signedness]\n"
       "  t uint8\n"
       "  ^\n"
       "old.tavrel:4:3: note: the old 't' is here, at offset 2\n"
       "  t int8\n"
       "  ^\n"
       "new.tavrel:5:3: error: 'u' of message 'A' changed from bool to uint8 [field-kind]\n"
       "  u uint8\n"
       "  ^\n"
       "old.tavrel:5:3: note: the old 'u' is here, at offset 3\n"
       "  u bool\n"
       "  ^\n"
       "new.tavrel:6:3: error: enum field 'e' of message 'A' changed its carrier from uint8 to int8 [enum-carrier]\n"
       "  e enum E\n"
       "  ^\n"
       "old.tavrel:6:3: note: the old 'e' is here, at offset 4\n"
       "  e enum E\n"
       "  ^\n"
       "new.tavrel:7:3: error: 'w' of message 'A' changed size from 1 to 2 bytes (uint8 to uint16) [field-resized]\n"
       "  w uint16\n"
       "  ^\n"
       "old.tavrel:7:3: note: the old 'w' is here, at offset 5\n"
       "  w uint8\n"
       "  ^\n"
       "5 errors, 0 warnings\n",
       1},
      {"a member removed, its bytes read as an appended field",
       {{"old.tavrel", "struct P {\n"
          "  x uint8\n"
          "  y uint8\n"
          "}\n"
          "message A 0x10 { p struct P }\n"},
        {"new.tavrel", "struct P {\n"
          "  x uint8\n"
          "}\n"
          "message A 0x10 {\n"
          "  p struct P\n"
          "  z uint8\n"
          "}\n"}},
       {"compat", "-old", "old.tavrel", "new.tavrel"},
       "new.tavrel:6:3: error: 'p.y' of message 'A' is gone: new receivers read its bytes as 'z' [field-removed]\n"
       "  z uint8\n"
       "  ^\n"
       "old.tavrel:5:18: note: the old 'p.y' is here, at offset 1\n"
       "message A 0x10 { p struct P }\n"
       "                 ^\n"
       "1 error, 0 warnings\n",
       1},
      {"payload shrank",
       {{"old.tavrel", "message A 0x10 {\n"
          "  a uint8\n"
          "  b [3] uint8\n"
          "}\n"},
        {"new.tavrel", "message A 0x10 {\n"
          "  a uint8\n"
          "  b [2] uint8\n"
          "}\n"}},
       {"compat", "-old", "old.tavrel", "new.tavrel"},
       "new.tavrel:1:9: error: message 'A' shrank from 4 to 3 bytes: old receivers read bytes that new senders no longer write [payload-shrank]\n"
       "message A 0x10 {\n"
       "        ^\n"
       "old.tavrel:1:9: note: the old message is here\n"
       "message A 0x10 {\n"
       "        ^\n"
       "1 error, 0 warnings\n",
       1},
      {"enumerators: value as C reads it, removed, added, renamed; enum renamed",
       {{"old.tavrel", "enum Mode uint8 {\n"
          "  Idle 0\n"
          "  Run 1\n"
          "  Fault 0x10\n"
          "  Hold 010\n"
          "  Spin 3\n"
          "}\n"
          "message A 0x10 { m enum Mode }\n"},
        {"new.tavrel", "enum State uint8 {\n"
          "  Idle 0\n"
          "  Running 1\n"
          "  Hold 8\n"
          "  Spin 4\n"
          "  Stop 2\n"
          "}\n"
          "message A 0x10 { m enum State }\n"}},
       {"compat", "-old", "old.tavrel", "new.tavrel"},
       "new.tavrel:1:6: warning: enum 'Mode' renamed to 'State': firmware that declares it by the old name no longer compiles [-Wenum-renamed]\n"
       "enum State uint8 {\n"
       "     ^~~~~\n"
       "old.tavrel:1:6: note: the old name is here\n"
       "enum Mode uint8 {\n"
       "     ^~~~\n"
       "new.tavrel:3:3: warning: enumerator 'Run' of enum 'State' renamed to 'Running' (same number 1): firmware that uses the old name no longer compiles [-Wenumerator-renamed]\n"
       "  Running 1\n"
       "  ^~~~~~~\n"
       "old.tavrel:3:3: note: the old name is here\n"
       "  Run 1\n"
       "  ^~~\n"
       "new.tavrel:1:6: error: enumerator 'Fault' (16) of enum 'State' is gone: old senders still send it, and new firmware has no name for it [enumerator-removed]\n"
       "enum State uint8 {\n"
       "     ^~~~~\n"
       "old.tavrel:4:3: note: the old enumerator is here\n"
       "  Fault 0x10\n"
       "  ^~~~~\n"
       "new.tavrel:5:8: error: enumerator 'Spin' of enum 'State' changed from 3 to 4: old and new firmware take each other's values for other enumerators [enumerator-value]\n"
       "  Spin 4\n"
       "       ^\n"
       "old.tavrel:6:8: note: the old value is here\n"
       "  Spin 3\n"
       "       ^\n"
       "new.tavrel:6:3: warning: enumerator 'Stop' (2) added to enum 'State': old receivers see a value they do not know [-Wenumerator-added]\n"
       "  Stop 2\n"
       "  ^~~~\n"
       "old.tavrel:1:6: note: the old enum is here\n"
       "enum Mode uint8 {\n"
       "     ^~~~\n"
       "2 errors, 3 warnings\n",
       1},
      {"an enum no message carries is not compared",
       {{"old.tavrel", "enum E uint8 { A 1 }\n"
          "message M 0x10 { a uint8 }\n"},
        {"new.tavrel", "enum E uint16 { B 2 }\n"
          "message M 0x10 { a uint8 }\n"}},
       {"compat", "-old", "old.tavrel", "new.tavrel"},
       "compatible\n",
       0},
      {"fields appended, a longer frame",
       {{"old.tavrel", "message A 0x10 {\n"
          "  a [8] uint8\n"
          "}\n"},
        {"new.tavrel", "message A 0x10 {\n"
          "  a [8] uint8\n"
          "  b uint8\n"
          "}\n"}},
       {"compat", "-old", "old.tavrel", "new.tavrel"},
       "new.tavrel:3:3: warning: 'b' of message 'A' is appended after the old payload of 8 bytes: old receivers ignore it; new receivers of an old sender read the frame's padding, which the marshal functions do not write [-Wfield-appended]\n"
       "  b uint8\n"
       "  ^\n"
       "old.tavrel:1:9: note: the old message is here\n"
       "message A 0x10 {\n"
       "        ^\n"
       "new.tavrel:1:9: warning: message 'A' needs a longer frame: 8 to 12 bytes (DLC 8 to 9) [-Wframe-grew]\n"
       "message A 0x10 {\n"
       "        ^\n"
       "old.tavrel:1:9: note: the old message is here\n"
       "message A 0x10 {\n"
       "        ^\n"
       "0 errors, 2 warnings\n",
       0},
      {"an array lengthened at the end, the same frame",
       {{"old.tavrel", "message A 0x10 { a [9] uint8 }\n"},
        {"new.tavrel", "message A 0x10 { a [10] uint8 }\n"}},
       {"compat", "-old", "old.tavrel", "new.tavrel"},
       "new.tavrel:1:18: warning: 'a[9]' of message 'A' is appended after the old payload of 9 bytes: old receivers ignore it; new receivers of an old sender read the frame's padding, which the marshal functions do not write [-Wfield-appended]\n"
       "message A 0x10 { a [10] uint8 }\n"
       "                 ^\n"
       "old.tavrel:1:9: note: the old message is here\n"
       "message A 0x10 { a [9] uint8 }\n"
       "        ^\n"
       "0 errors, 1 warning\n",
       0},
      {"old files joined in order, as tavrelgen joins them",
       {{"o1.tavrel", "struct P { x uint8 }\n"},
        {"o2.tavrel", "message A 0x10 { p struct P }\n"},
        {"new.tavrel", "struct P { x int8 }\n"
          "message A 0x10 { p struct P }\n"}},
       {"compat", "-old", "o1.tavrel", "-old", "o2.tavrel", "new.tavrel"},
       "new.tavrel:2:18: error: 'p.x' of message 'A' changed from uint8 to int8: values with the top bit set arrive with the other sign [field-signedness]\n"
       "message A 0x10 { p struct P }\n"
       "                 ^\n"
       "o2.tavrel:1:18: note: the old 'p.x' is here, at offset 0\n"
       "message A 0x10 { p struct P }\n"
       "                 ^\n"
       "new.tavrel:1:8: note: member 'x' of struct 'P' changed type here\n"
       "struct P { x int8 }\n"
       "       ^\n"
       "1 error, 0 warnings\n",
       1},
      {"-format json: one object per finding on standard output",
       {{"old.tavrel", "message A 0x10 { a uint8 }\n"
          "message B 0x20 { b uint8 }\n"},
        {"new.tavrel", "message A 0x10 {\n"
          "  a uint8\n"
          "  c uint8\n"
          "}\n"}},
       {"compat", "-format", "json", "-old", "old.tavrel", "new.tavrel"},
       "",
       1,
       "{\"rule\":\"field-appended\",\"severity\":\"warning\",\"message\":\"A\",\"text\":\"'c' of message 'A' is appended after the old payload of 1 byte: old receivers ignore it; new receivers of an old sender read the frame's padding, which the marshal functions do not write\",\"new\":{\"file\":\"new.tavrel\",\"line\":3,\"column\":3},\"old\":{\"file\":\"old.tavrel\",\"line\":1,\"column\":9}}\n"
       "{\"rule\":\"frame-grew\",\"severity\":\"warning\",\"message\":\"A\",\"text\":\"message 'A' needs a longer frame: 1 to 2 bytes (DLC 1 to 2)\",\"new\":{\"file\":\"new.tavrel\",\"line\":1,\"column\":9},\"old\":{\"file\":\"old.tavrel\",\"line\":1,\"column\":9}}\n"
       "{\"rule\":\"message-removed\",\"severity\":\"error\",\"message\":\"B\",\"text\":\"message 'B' (0x20) is gone: old receivers wait for frames that new firmware no longer sends, and new firmware drops the old senders' frames\",\"new\":null,\"old\":{\"file\":\"old.tavrel\",\"line\":2,\"column\":9}}\n"},

  });
}

TEST(Compat, OptionsAndLoading) {
  RunAll({
      {"-Wno-NAME turns a warning off",
       {{"old.tavrel", "message A 0x10 { a uint8 }\n"
          "message B 0x20 { b uint8 }\n"},
        {"new.tavrel", "message A 0x10 {\n"
          "  a uint8\n"
          "  c uint8\n"
          "}\n"
          "message C 0x20 { b uint8 }\n"}},
       {"compat", "-Wno-field-appended", "-old", "old.tavrel", "new.tavrel"},
       "new.tavrel:1:9: warning: message 'A' needs a longer frame: 1 to 2 bytes (DLC 1 to 2) [-Wframe-grew]\n"
       "message A 0x10 {\n"
       "        ^\n"
       "old.tavrel:1:9: note: the old message is here\n"
       "message A 0x10 { a uint8 }\n"
       "        ^\n"
       "new.tavrel:5:9: warning: message 'B' renamed to 'C' (same identifier 0x20): firmware that uses its handler, functions or identifier constant no longer compiles [-Wmessage-renamed]\n"
       "message C 0x20 { b uint8 }\n"
       "        ^\n"
       "old.tavrel:2:9: note: the old name is here\n"
       "message B 0x20 { b uint8 }\n"
       "        ^\n"
       "0 errors, 2 warnings\n",
       0},
      {"-Werror makes every warning an error",
       {{"old.tavrel", "message A 0x10 { a uint8 }\n"
          "message B 0x20 { b uint8 }\n"},
        {"new.tavrel", "message A 0x10 {\n"
          "  a uint8\n"
          "  c uint8\n"
          "}\n"
          "message C 0x20 { b uint8 }\n"}},
       {"compat", "-old", "old.tavrel", "-Werror", "new.tavrel"},
       "new.tavrel:3:3: error: 'c' of message 'A' is appended after the old payload of 1 byte: old receivers ignore it; new receivers of an old sender read the frame's padding, which the marshal functions do not write [-Werror=field-appended]\n"
       "  c uint8\n"
       "  ^\n"
       "old.tavrel:1:9: note: the old message is here\n"
       "message A 0x10 { a uint8 }\n"
       "        ^\n"
       "new.tavrel:1:9: error: message 'A' needs a longer frame: 1 to 2 bytes (DLC 1 to 2) [-Werror=frame-grew]\n"
       "message A 0x10 {\n"
       "        ^\n"
       "old.tavrel:1:9: note: the old message is here\n"
       "message A 0x10 { a uint8 }\n"
       "        ^\n"
       "new.tavrel:5:9: error: message 'B' renamed to 'C' (same identifier 0x20): firmware that uses its handler, functions or identifier constant no longer compiles [-Werror=message-renamed]\n"
       "message C 0x20 { b uint8 }\n"
       "        ^\n"
       "old.tavrel:2:9: note: the old name is here\n"
       "message B 0x20 { b uint8 }\n"
       "        ^\n"
       "3 errors, 0 warnings\n",
       1},
      {"-Werror=NAME and -Wno-error=NAME",
       {{"old.tavrel", "message A 0x10 { a uint8 }\n"
          "message B 0x20 { b uint8 }\n"},
        {"new.tavrel", "message A 0x10 {\n"
          "  a uint8\n"
          "  c uint8\n"
          "}\n"
          "message C 0x20 { b uint8 }\n"}},
       {"compat", "-Werror", "-Wno-error=message-renamed", "-old=old.tavrel", "new.tavrel"},
       "new.tavrel:3:3: error: 'c' of message 'A' is appended after the old payload of 1 byte: old receivers ignore it; new receivers of an old sender read the frame's padding, which the marshal functions do not write [-Werror=field-appended]\n"
       "  c uint8\n"
       "  ^\n"
       "old.tavrel:1:9: note: the old message is here\n"
       "message A 0x10 { a uint8 }\n"
       "        ^\n"
       "new.tavrel:1:9: error: message 'A' needs a longer frame: 1 to 2 bytes (DLC 1 to 2) [-Werror=frame-grew]\n"
       "message A 0x10 {\n"
       "        ^\n"
       "old.tavrel:1:9: note: the old message is here\n"
       "message A 0x10 { a uint8 }\n"
       "        ^\n"
       "new.tavrel:5:9: warning: message 'B' renamed to 'C' (same identifier 0x20): firmware that uses its handler, functions or identifier constant no longer compiles [-Wmessage-renamed]\n"
       "message C 0x20 { b uint8 }\n"
       "        ^\n"
       "old.tavrel:2:9: note: the old name is here\n"
       "message B 0x20 { b uint8 }\n"
       "        ^\n"
       "2 errors, 1 warning\n",
       1},
      {"-Wno-GROUP leaves out every warning of the group",
       {{"old.tavrel", "message A 0x10 { a uint8 }\n"
          "message B 0x20 { b uint8 }\n"},
        {"new.tavrel", "message A 0x10 {\n"
          "  a uint8\n"
          "  c uint8\n"
          "}\n"
          "message C 0x20 { b uint8 }\n"}},
       {"compat", "-Wno-renamed", "-Werror=compatible", "-old", "old.tavrel", "new.tavrel"},
       "new.tavrel:3:3: error: 'c' of message 'A' is appended after the old payload of 1 byte: old receivers ignore it; new receivers of an old sender read the frame's padding, which the marshal functions do not write [-Werror=field-appended]\n"
       "  c uint8\n"
       "  ^\n"
       "old.tavrel:1:9: note: the old message is here\n"
       "message A 0x10 { a uint8 }\n"
       "        ^\n"
       "new.tavrel:1:9: error: message 'A' needs a longer frame: 1 to 2 bytes (DLC 1 to 2) [-Werror=frame-grew]\n"
       "message A 0x10 {\n"
       "        ^\n"
       "old.tavrel:1:9: note: the old message is here\n"
       "message A 0x10 { a uint8 }\n"
       "        ^\n"
       "2 errors, 0 warnings\n",
       1},
      {"-w turns every warning off",
       {{"old.tavrel", "message A 0x10 { a uint8 }\n"
          "message B 0x20 { b uint8 }\n"},
        {"new.tavrel", "message A 0x10 {\n"
          "  a uint8\n"
          "  c uint8\n"
          "}\n"
          "message C 0x20 { b uint8 }\n"}},
       {"compat", "-w", "-old", "old.tavrel", "new.tavrel"},
       "compatible\n",
       0},
      {"an unknown warning, with a suggestion",
       {{"old.tavrel", "message A 0x10 { a uint8 }\n"
          "message B 0x20 { b uint8 }\n"},
        {"new.tavrel", "message A 0x10 {\n"
          "  a uint8\n"
          "  c uint8\n"
          "}\n"
          "message C 0x20 { b uint8 }\n"}},
       {"compat", "-Wno-field-apended", "-old", "old.tavrel", "new.tavrel"},
       "tavrel compat: unknown warning option '-Wno-field-apended'; did you mean '-Wno-field-appended'?\n" +
           kCompatUsage,
       2},
      {"an error rule is no warning option: it cannot be left out",
       {{"old.tavrel", "message A 0x10 { a uint8 }\n"
          "message B 0x20 { b uint8 }\n"},
        {"new.tavrel", "message A 0x10 {\n"
          "  a uint8\n"
          "  c uint8\n"
          "}\n"
          "message C 0x20 { b uint8 }\n"}},
       {"compat", "-Wno-message-removed", "-old", "old.tavrel", "new.tavrel"},
       "tavrel compat: unknown warning option '-Wno-message-removed'; 'tavrel help compat' lists the warnings\n" +
           kCompatUsage,
       2},
      {"no old definitions",
       {{"old.tavrel", "message A 0x10 { a uint8 }\n"
          "message B 0x20 { b uint8 }\n"},
        {"new.tavrel", "message A 0x10 {\n"
          "  a uint8\n"
          "  c uint8\n"
          "}\n"
          "message C 0x20 { b uint8 }\n"}},
       {"compat", "new.tavrel"},
       "tavrel compat: no old definitions: give -old FILE or -git REF\n" +
           kCompatUsage,
       2},
      {"a -format that is none",
       {{"old.tavrel", "message A 0x10 { a uint8 }\n"
          "message B 0x20 { b uint8 }\n"},
        {"new.tavrel", "message A 0x10 {\n"
          "  a uint8\n"
          "  c uint8\n"
          "}\n"
          "message C 0x20 { b uint8 }\n"}},
       {"compat", "-format", "xml", "-old", "old.tavrel", "new.tavrel"},
       "tavrel compat: -format is text or json, not 'xml'\n" +
           kCompatUsage,
       2},
      {"the old definitions fail as check reports it, named",
       {{"old.tavrel", "message A 0x10 { a uint9 }\n"},
        {"new.tavrel", "message A 0x10 {\n"
          "  a uint8\n"
          "  c uint8\n"
          "}\n"
          "message C 0x20 { b uint8 }\n"}},
       {"compat", "-old", "old.tavrel", "new.tavrel"},
       "old.tavrel:1:20: error: expected 'struct', a base type, 'enum' or '[', found 'uint9'; did you mean 'uint8'?\n"
       "message A 0x10 { a uint9 }\n"
       "                   ^~~~~\n"
       "tavrel compat: error: the old definitions do not load; nothing compared\n",
       1},
      {"the new definitions fail, and an old file is missing",
       {{"new.tavrel", "message A 0x10 { a uint8 }\n"
          "message A 0x20 { b uint8 }\n"}},
       {"compat", "-old", "gone.tavrel", "new.tavrel"},
       "tavrel compat: error: open gone.tavrel: no such file or directory\n"
       "tavrel compat: error: the old definitions do not load; nothing compared\n"
       "new.tavrel:2:9: error: message 'A' is already defined\n"
       "message A 0x20 { b uint8 }\n"
       "        ^\n"
       "new.tavrel:1:9: note: first defined here\n"
       "message A 0x10 { a uint8 }\n"
       "        ^\n"
       "tavrel compat: error: the new definitions do not load; nothing compared\n",
       1},

  });
}

// The old definitions at a revision of a temporary repository: named
// REF:PATH in the notes, paths relative to the current directory (here a
// subdirectory of the work tree), and the three ways -git can fail.
TEST(Compat, GitRevision) {
  TempDir repo;
  // Run takes a path: git where Debian puts it.
  const std::string gitProgram = "/usr/bin/git";
  ASSERT_TRUE(fs::exists(gitProgram)) << "git is needed";
  auto gitRun = [&](std::vector<std::string> args) {
    args.insert(args.begin(), {gitProgram, "-c", "user.name=t", "-c", "user.email=t@example.com"});
    Outcome o = testing::Run(args, repo.path());
    ASSERT_EQ(o.status, 0) << o.err;
  };
  WriteFile(repo / "defs/a.tavrel", "message A 0x10 {\n  a uint8\n}\n");
  gitRun({"init", "-q"});
  gitRun({"add", "defs/a.tavrel"});
  gitRun({"commit", "-q", "-m", "first"});
  WriteFile(repo / "defs/a.tavrel", "message A 0x10 {\n  a int8\n}\n");
  WriteFile(repo / "defs/b.tavrel", "message B 0x20 { b uint8 }\n");

  auto compat = [&](const std::vector<std::string>& args, const fs::path& cwd) {
    std::vector<std::string> argv = {"tavrel", "compat"};
    argv.insert(argv.end(), args.begin(), args.end());
    return RunAs(TAVREL_COMPANION, argv, cwd);
  };
  Outcome changed = compat({"-git", "HEAD", "a.tavrel"}, repo / "defs");
  EXPECT_EQ(changed.err,
            "a.tavrel:2:3: error: 'a' of message 'A' changed from uint8 to int8: values with the top bit set arrive "
            "with the other sign [field-signedness]\n"
            "  a int8\n"
            "  ^\n"
            "HEAD:a.tavrel:2:3: note: the old 'a' is here, at offset 0\n"
            "  a uint8\n"
            "  ^\n"
            "1 error, 0 warnings\n");
  EXPECT_EQ(changed.status, 1);

  Outcome json = compat({"-format", "json", "-git", "HEAD", "defs/a.tavrel"}, repo.path());
  EXPECT_EQ(json.out,
            "{\"rule\":\"field-signedness\",\"severity\":\"error\",\"message\":\"A\",\"text\":\"'a' of message 'A' "
            "changed from uint8 to int8: values with the top bit set arrive with the other sign\",\"new\":{\"file\":"
            "\"defs/a.tavrel\",\"line\":2,\"column\":3},\"old\":{\"file\":\"HEAD:defs/a.tavrel\",\"line\":2,"
            "\"column\":3}}\n");
  EXPECT_EQ(json.err, "");

  struct Failing {
    std::vector<std::string> args;
    fs::path cwd;
    std::string err;
  };
  TempDir outside;
  WriteFile(outside / "a.tavrel", "message A 0x10 { a uint8 }\n");
  for (const Failing& f : std::vector<Failing>{
           {{"-git", "HEAD", "a.tavrel", "b.tavrel"}, repo / "defs",
            "tavrel compat: error: -git HEAD: b.tavrel did not exist at HEAD\n"},
           {{"-git", "nosuch", "a.tavrel"}, repo / "defs", "tavrel compat: error: -git nosuch: unknown revision 'nosuch'\n"},
           {{"-git", "HEAD", "a.tavrel"}, outside.path(), "tavrel compat: error: -git HEAD: not inside a Git work tree\n"},
       }) {
    Outcome o = compat(f.args, f.cwd);
    EXPECT_EQ(o.err, f.err);
    EXPECT_EQ(o.status, 1);
  }
}

}  // namespace
}  // namespace tavrel::testing
