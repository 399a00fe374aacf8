// Network files as a user meets them through tavrel: a network file and a
// command line in, the exact standard error and status out. Every error of
// the file (its syntax, names, numbers, senders) and every warning, with
// suggestions and notes that point into the definitions; two networks for
// one set of definitions.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "support/files.hpp"
#include "support/process.hpp"

namespace tavrel::testing {
namespace {

// The definitions every case runs on.
const char* const kDefinitions =
    "message Status 0x10s { a uint8 }\n"
    "message Command 0x200 { a uint8 }\n"
    "message Limit 0x300 { a uint8 }\n"
    "struct Cell { v uint8 }\n"
    "enum Mode uint8 { Off 0 }\n";

struct Case {
  const char* title;
  std::optional<std::string> network;  // n.tavnet; none: no such file
  std::vector<std::string> args;       // after the program name
  std::string err;
  int status;
};

TEST(Network, FilesToDiagnostics) {
  const std::vector<Case> cases = {
      {"every message sent and received; comments, blanks, lists repeated and empty",
       "# two nodes\n"
       "node ctl 0 {\n"
       "  send Status Command   # the controller\n"
       "  send\n"
       "  receive Limit\n"
       "}\n"
       "node\tio 15 { receive Status send Limit receive Command }\n",
       {"check", "-network", "n.tavnet", "a.tavrel"},
       "",
       0},
      {"a second network for the same definitions",
       "node a 4 { send Command Limit Status }\n"
       "node b 5 { receive Command }\n"
       "node c 6 { receive Status Limit }\n",
       {"check", "-network", "n.tavnet", "a.tavrel"},
       "",
       0},
      // The messages suggested are not also reported as received by no node.
      {"names that are no message, with and without a suggestion",
       "node ctl 1 {\n"
       "  receive Comand\n"
       "  send Status Ping Limit\n"
       "}\n"
       "node io 2 { receive status Limit send Command }\n",
       {"check", "-network", "n.tavnet", "a.tavrel"},
       "n.tavnet:2:11: error: node 'ctl' receives 'Comand', which is no message; did you mean 'Command'?\n"
       "  receive Comand\n"
       "          ^~~~~~\n"
       "a.tavrel:2:9: note: 'Command' is defined here\n"
       "message Command 0x200 { a uint8 }\n"
       "        ^~~~~~~\n"
       "n.tavnet:3:15: error: node 'ctl' sends 'Ping', which is no message\n"
       "  send Status Ping Limit\n"
       "              ^~~~\n"
       "n.tavnet:5:21: error: node 'io' receives 'status', which is no message; did you mean 'Status'?\n"
       "node io 2 { receive status Limit send Command }\n"
       "                    ^~~~~~\n"
       "a.tavrel:1:9: note: 'Status' is defined here\n"
       "message Status 0x10s { a uint8 }\n"
       "        ^~~~~~\n",
       1},
      {"a node name or number given twice; numbers outside 0 to 15; no C name",
       "node ctl 1 { send Status Command Limit }\n"
       "node io 1 { receive Status }\n"
       "node ctl 2 { receive Command }\n"
       "node big 16 { receive Limit }\n"
       "node huge 123456789012345678901234 { }\n"
       "node rear-left 3 { }\n",
       {"check", "-network", "n.tavnet", "a.tavrel"},
       "n.tavnet:2:9: error: node 'io' has number 1, which node 'ctl' has already\n"
       "node io 1 { receive Status }\n"
       "        ^\n"
       "n.tavnet:1:10: note: 'ctl' has it here\n"
       "node ctl 1 { send Status Command Limit }\n"
       "         ^\n"
       "n.tavnet:3:6: error: node 'ctl' is declared twice\n"
       "node ctl 2 { receive Command }\n"
       "     ^~~\n"
       "n.tavnet:1:6: note: the first declaration is here\n"
       "node ctl 1 { send Status Command Limit }\n"
       "     ^~~\n"
       "n.tavnet:4:10: error: node number 16 of 'big' is outside 0 to 15 (the four low bits of a sourced identifier)\n"
       "node big 16 { receive Limit }\n"
       "         ^~\n"
       "n.tavnet:5:11: error: node number 123456789012345678901234 of 'huge' is outside 0 to 15 (the four low bits of a sourced identifier)\n"
       "node huge 123456789012345678901234 { }\n"
       "          ^~~~~~~~~~~~~~~~~~~~~~~~\n"
       "n.tavnet:6:6: error: node name 'rear-left' is no C name: it holds '-'\n"
       "node rear-left 3 { }\n"
       "     ^~~~~~~~~\n",
       1},
      {"a message that is not sourced sent by two nodes; a sourced one may be",
       "node ctl 1 { send Status Command }\n"
       "node io 2 {\n"
       "  send Status Limit\n"
       "  send Command\n"
       "  receive Status\n"
       "}\n",
       {"check", "-network", "n.tavnet", "a.tavrel"},
       "n.tavnet:4:8: error: nodes 'ctl' and 'io' both send 'Command', which is not sourced: both would send identifier 0x200, a bus collision\n"
       "  send Command\n"
       "       ^~~~~~~\n"
       "n.tavnet:1:26: note: 'ctl' sends it here\n"
       "node ctl 1 { send Status Command }\n"
       "                         ^~~~~~~\n"
       "a.tavrel:2:9: note: 'Command' is defined here; a sourced identifier (ending in s) gives each sender its own\n"
       "message Command 0x200 { a uint8 }\n"
       "        ^~~~~~~\n"
       "n.tavnet:5:11: error: node 'io' both sends and receives 'Status'\n"
       "  receive Status\n"
       "          ^~~~~~\n"
       "n.tavnet:3:8: note: it sends it here\n"
       "  send Status Limit\n"
       "       ^~~~~~\n"
       "a.tavrel:2:9: warning: message 'Command' is received by no node of the network [-Wunreceived-message]\n"
       "message Command 0x200 { a uint8 }\n"
       "        ^~~~~~~\n"
       "a.tavrel:3:9: warning: message 'Limit' is received by no node of the network [-Wunreceived-message]\n"
       "message Limit 0x300 { a uint8 }\n"
       "        ^~~~~\n",
       1},
      {"sends and receives one message, either first",
       "node ctl 1 {\n"
       "  receive Limit\n"
       "  send Status Command Limit\n"
       "}\n"
       "node io 2 {\n"
       "  send Limit\n"
       "  receive Status Command Limit\n"
       "}\n",
       {"check", "-network", "n.tavnet", "a.tavrel"},
       "n.tavnet:3:23: error: node 'ctl' both sends and receives 'Limit'\n"
       "  send Status Command Limit\n"
       "                      ^~~~~\n"
       "n.tavnet:2:11: note: it receives it here\n"
       "  receive Limit\n"
       "          ^~~~~\n"
       "n.tavnet:6:8: error: nodes 'ctl' and 'io' both send 'Limit', which is not sourced: both would send identifier 0x300, a bus collision\n"
       "  send Limit\n"
       "       ^~~~~\n"
       "n.tavnet:3:23: note: 'ctl' sends it here\n"
       "  send Status Command Limit\n"
       "                      ^~~~~\n"
       "a.tavrel:3:9: note: 'Limit' is defined here; a sourced identifier (ending in s) gives each sender its own\n"
       "message Limit 0x300 { a uint8 }\n"
       "        ^~~~~\n"
       "n.tavnet:7:26: error: node 'io' both sends and receives 'Limit'\n"
       "  receive Status Command Limit\n"
       "                         ^~~~~\n"
       "n.tavnet:6:8: note: it sends it here\n"
       "  send Limit\n"
       "       ^~~~~\n",
       1},
      {"nobody sends, nobody receives; -Werror",
       "node ctl 1 { send Status }\n",
       {"check", "-Werror", "-network", "n.tavnet", "a.tavrel"},
       "a.tavrel:1:9: error: message 'Status' is received by no node of the network [-Werror=unreceived-message]\n"
       "message Status 0x10s { a uint8 }\n"
       "        ^~~~~~\n"
       "a.tavrel:2:9: error: message 'Command' is sent by no node of the network [-Werror=unsent-message]\n"
       "message Command 0x200 { a uint8 }\n"
       "        ^~~~~~~\n"
       "a.tavrel:2:9: error: message 'Command' is received by no node of the network [-Werror=unreceived-message]\n"
       "message Command 0x200 { a uint8 }\n"
       "        ^~~~~~~\n"
       "a.tavrel:3:9: error: message 'Limit' is sent by no node of the network [-Werror=unsent-message]\n"
       "message Limit 0x300 { a uint8 }\n"
       "        ^~~~~\n"
       "a.tavrel:3:9: error: message 'Limit' is received by no node of the network [-Werror=unreceived-message]\n"
       "message Limit 0x300 { a uint8 }\n"
       "        ^~~~~\n",
       1},
      {"a message received twice, in one list and across lists; sent twice, even three times",
       "node ctl 1 {\n"
       "  send Status Command Status\n"
       "  receive Limit\n"
       "  send Status\n"
       "}\n"
       "node io 2 { receive Status Command Status receive Command }\n"
       "node lcd 3 { receive Limit }\n",
       {"check", "-network", "n.tavnet", "a.tavrel"},
       "n.tavnet:2:23: warning: node 'ctl' sends 'Status' twice [-Wrepeated-entry]\n"
       "  send Status Command Status\n"
       "                      ^~~~~~\n"
       "n.tavnet:2:8: note: the first time is here\n"
       "  send Status Command Status\n"
       "       ^~~~~~\n"
       "n.tavnet:4:8: warning: node 'ctl' sends 'Status' twice [-Wrepeated-entry]\n"
       "  send Status\n"
       "       ^~~~~~\n"
       "n.tavnet:2:8: note: the first time is here\n"
       "  send Status Command Status\n"
       "       ^~~~~~\n"
       "n.tavnet:6:36: warning: node 'io' receives 'Status' twice [-Wrepeated-entry]\n"
       "node io 2 { receive Status Command Status receive Command }\n"
       "                                   ^~~~~~\n"
       "n.tavnet:6:21: note: the first time is here\n"
       "node io 2 { receive Status Command Status receive Command }\n"
       "                    ^~~~~~\n"
       "n.tavnet:6:51: warning: node 'io' receives 'Command' twice [-Wrepeated-entry]\n"
       "node io 2 { receive Status Command Status receive Command }\n"
       "                                                  ^~~~~~~\n"
       "n.tavnet:6:28: note: the first time is here\n"
       "node io 2 { receive Status Command Status receive Command }\n"
       "                           ^~~~~~~\n"
       "a.tavrel:3:9: warning: message 'Limit' is sent by no node of the network [-Wunsent-message]\n"
       "message Limit 0x300 { a uint8 }\n"
       "        ^~~~~\n",
       0},
      {"a repeated entry left out",
       "node ctl 1 { send Status Command Limit }\n"
       "node io 2 { receive Status Command Limit Limit }\n",
       {"check", "-Wno-repeated-entry", "-network", "n.tavnet", "a.tavrel"},
       "",
       0},
      {"a repeated entry made an error",
       "node ctl 1 { send Status Command Limit }\n"
       "node io 2 { receive Status Command Limit Limit }\n",
       {"check", "-Werror=repeated-entry", "-network", "n.tavnet", "a.tavrel"},
       "n.tavnet:2:42: error: node 'io' receives 'Limit' twice [-Werror=repeated-entry]\n"
       "node io 2 { receive Status Command Limit Limit }\n"
       "                                         ^~~~~\n"
       "n.tavnet:2:36: note: the first time is here\n"
       "node io 2 { receive Status Command Limit Limit }\n"
       "                                   ^~~~~\n",
       1},
      {"an empty network file warns about every message",
       "# nodes to come\n",
       {"check", "-network", "n.tavnet", "a.tavrel"},
       "a.tavrel:1:9: warning: message 'Status' is sent by no node of the network [-Wunsent-message]\n"
       "message Status 0x10s { a uint8 }\n"
       "        ^~~~~~\n"
       "a.tavrel:1:9: warning: message 'Status' is received by no node of the network [-Wunreceived-message]\n"
       "message Status 0x10s { a uint8 }\n"
       "        ^~~~~~\n"
       "a.tavrel:2:9: warning: message 'Command' is sent by no node of the network [-Wunsent-message]\n"
       "message Command 0x200 { a uint8 }\n"
       "        ^~~~~~~\n"
       "a.tavrel:2:9: warning: message 'Command' is received by no node of the network [-Wunreceived-message]\n"
       "message Command 0x200 { a uint8 }\n"
       "        ^~~~~~~\n"
       "a.tavrel:3:9: warning: message 'Limit' is sent by no node of the network [-Wunsent-message]\n"
       "message Limit 0x300 { a uint8 }\n"
       "        ^~~~~\n"
       "a.tavrel:3:9: warning: message 'Limit' is received by no node of the network [-Wunreceived-message]\n"
       "message Limit 0x300 { a uint8 }\n"
       "        ^~~~~\n",
       0},
      {"a keyword misspelt",
       "node ctl 1 { send Status Command Limit }\n"
       "nod io 2 { }\n",
       {"check", "-network", "n.tavnet", "a.tavrel"},
       "n.tavnet:2:1: error: expected 'node' or end of input, found 'nod'; did you mean 'node'?\n"
       "nod io 2 { }\n"
       "^~~\n",
       1},
      {"a list keyword misspelt",
       "node ctl 1 {\n"
       "  recieve Status\n"
       "}\n",
       {"check", "-network", "n.tavnet", "a.tavrel"},
       "n.tavnet:2:3: error: expected 'receive', 'send' or '}', found 'recieve'; did you mean 'receive'?\n"
       "  recieve Status\n"
       "  ^~~~~~~\n",
       1},
      {"a list keyword misspelt after a list: read as a name, and the suggestion says so",
       "node ctl 1 { send Status Command sned Limit }\n"
       "node io 2 { receive Status Command Limit }\n",
       {"check", "-network", "n.tavnet", "a.tavrel"},
       "n.tavnet:1:34: error: node 'ctl' sends 'sned', which is no message; did you mean 'send', to start a list of what it sends?\n"
       "node ctl 1 { send Status Command sned Limit }\n"
       "                                 ^~~~\n",
       1},
      {"a struct and an enum named where a message belongs",
       "node ctl 1 { send Status Command Limit }\n"
       "node io 2 { receive Status Command Limit Cell Mode }\n",
       {"check", "-network", "n.tavnet", "a.tavrel"},
       "n.tavnet:2:42: error: node 'io' receives 'Cell', which is no message ('Cell' is a struct)\n"
       "node io 2 { receive Status Command Limit Cell Mode }\n"
       "                                         ^~~~\n"
       "n.tavnet:2:47: error: node 'io' receives 'Mode', which is no message ('Mode' is an enum)\n"
       "node io 2 { receive Status Command Limit Cell Mode }\n"
       "                                              ^~~~\n",
       1},
      {"a node's '}' missing before the next node",
       "node ctl 1 { send Status Command Limit\n"
       "node io 2 { receive Status Command Limit }\n",
       {"check", "-network", "n.tavnet", "a.tavrel"},
       "n.tavnet:2:1: error: expected a message name, 'receive', 'send' or '}', found 'node'; is the '}' of node 'ctl' missing?\n"
       "node io 2 { receive Status Command Limit }\n"
       "^~~~\n",
       1},
      {"a comma between names",
       "node ctl 1 { send Status, Command }\n",
       {"check", "-network", "n.tavnet", "a.tavrel"},
       "n.tavnet:1:25: error: expected a message name, 'receive', 'send' or '}', found ','\n"
       "node ctl 1 { send Status, Command }\n"
       "                        ^\n",
       1},
      {"the node number missing",
       "node ctl { }\n",
       {"check", "-network", "n.tavnet", "a.tavrel"},
       "n.tavnet:1:10: error: expected a node number (0 to 15), found '{'\n"
       "node ctl { }\n"
       "         ^\n",
       1},
      {"a node named by a number",
       "node 3x 1 { }\n",
       {"check", "-network", "n.tavnet", "a.tavrel"},
       "n.tavnet:1:6: error: expected a node name, found '3x'\n"
       "node 3x 1 { }\n"
       "     ^~\n",
       1},
      {"end of input inside a node: after the last token",
       "node ctl 1 {\n"
       "  send Status\n"
       "\n"
       "# more to come\n",
       {"check", "-network", "n.tavnet", "a.tavrel"},
       "n.tavnet:2:14: error: expected a message name, 'receive', 'send' or '}', found end of input\n"
       "  send Status\n"
       "             ^\n",
       1},
      {"a byte that is not UTF-8",
       "node ctl 1 \xff { }\n",
       {"check", "-network", "n.tavnet", "a.tavrel"},
       "n.tavnet:1:12: error: expected '{', found the byte 0xFF, which is not UTF-8\n"
       "node ctl 1 \xff { }\n"
       "           ^\n",
       1},
      {"a network file that cannot be read",
       std::nullopt,
       {"check", "-network", "n.tavnet", "a.tavrel"},
       "tavrel check: error: open n.tavnet: no such file or directory\n",
       1},
      {"a definition file that cannot be read: the network is not read",
       "nod",
       {"check", "-network", "n.tavnet", "a.tavrel", "b.tavrel"},
       "tavrel check: error: open b.tavrel: no such file or directory\n",
       1},
      {"-node and -network together",
       "node ctl 1 { }\n",
       {"dbc", "-node", "ctl=Status", "-network", "n.tavnet", "a.tavrel"},
       "tavrel dbc: -node and -network exclude each other: the network file names the nodes\n"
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
       "  -w\tLeave out every warning\n",
       2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.title);
    TempDir dir;
    WriteFile(dir / "a.tavrel", kDefinitions);
    if (c.network) WriteFile(dir / "n.tavnet", *c.network);
    std::vector<std::string> argv = {"tavrel"};
    argv.insert(argv.end(), c.args.begin(), c.args.end());
    const Outcome o = RunAs(TAVREL_COMPANION, argv, dir.path());
    EXPECT_EQ(o.err, c.err);
    EXPECT_EQ(o.status, c.status);
  }
}

}  // namespace
}  // namespace tavrel::testing
