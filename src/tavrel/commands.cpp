/*
 * Picks the command named by the first argument from one constant table and hands it the remaining
 * arguments. The same table feeds the command list, the lookup and the spelling suggestions, so a
 * new row shows up in all of them. Version and help requests are answered before the table is
 * searched for a command to run. Text that was asked for goes to standard output with status 0,
 * and mistakes go to standard error with status 2.
 */
#include "tavrel/commands.hpp"

#include <algorithm>
#include <array>

#include "diag/suggest.hpp"
#include "tavrel/bus_commands.hpp"
#include "tavrel/check.hpp"
#include "tavrel/compat.hpp"
#include "tavrel/document_commands.hpp"
#include "tavrel/lsp.hpp"
#include "tavrel/warning_kinds.hpp"
#include "util/version.hpp"

namespace tavrel::cli {
namespace {

// The rows are listed to the user in this order. The array takes its length from them, so the
// conditional row needs no count kept in step; without TAVREL_LSP, "lsp" is an unknown command
// like any other.
constexpr std::array kCommands = std::to_array<Command>({
    {"check", "report what tavrelgen refuses, and what it accepts but the generated code breaks on", RunCheck,
     CheckUsage},
    {"compat", "compare with an older version: what breaks the wire to firmware already in the field", RunCompat,
     CompatUsage},
    {"dbc", "write a DBC file of the messages for CAN bus tools", RunDbc, DbcUsage},
    {"decode", "decode CAN frames of candump and cansend lines into messages and field values", RunDecode,
     DecodeUsage},
    {"doc", "write a catalogue of the messages, as Markdown or one HTML page", RunDoc, DocUsage},
    {"encode", "write the CAN frame of one message with its field values, for cansend", RunEncode, EncodeUsage},
    {"go", "write a Go package that reads and writes the messages' frames", RunGo, GoUsage},
    {"json", "write the definitions as JSON, for scripts", RunJson, JsonUsage},
#ifdef TAVREL_LSP
    {"lsp", "serve editors over the Language Server Protocol on standard input and output", RunLsp, LspUsage},
#endif
});

const Command* Find(std::string_view name) {
  for (const Command& c : kCommands) {
    if (c.name == name) return &c;
  }
  return nullptr;
}

std::string Overview() {
  std::string text =
      "Usage: tavrel COMMAND [options] FILE...\n"
      "\n"
      "Works on the definition files of tavrelgen, reading them as tavrelgen does.\n"
      "\n"
      "Commands:\n";
  std::size_t width = 0;
  for (const Command& c : kCommands) width = std::max(width, c.name.size());
  for (const Command& c : kCommands) {
    // Pads names so the summaries line up: the longest names here have 6 letters, so "go" is
    // followed by 6 - 2 + 3 = 7 spaces and "decode" by 3.
    text += "  " + std::string(c.name) + std::string(width - c.name.size() + 3, ' ') + std::string(c.summary) + "\n";
  }
  text += "\nRun 'tavrel help COMMAND' for the options of a command, 'tavrel help warnings' for the\nwarnings.\n";
  return text;
}

bool AsksForHelp(std::string_view arg) { return arg == "help" || arg == "-h" || arg == "-help" || arg == "--help"; }

// "unknown command 'chek'; did you mean 'check'?"
std::string Unknown(std::string_view what, std::string_view name) {
  std::vector<std::string_view> names;
  for (const Command& c : kCommands) names.push_back(c.name);
  std::string text = "tavrel: unknown " + std::string(what) + " '" + std::string(name) + "'";
  if (auto near = diag::Nearest(name, names)) text += "; did you mean '" + std::string(*near) + "'?";
  return text + "\nRun 'tavrel help' for the list of commands.\n";
}

}  // namespace

// The span views the constant table, so it stays valid for the whole run.
std::span<const Command> Commands() { return kCommands; }

int Main(const std::vector<std::string>& args, Io& io) {
  if (args.size() < 2) {
    io.err.Write(Overview());
    return 2;
  }
  const std::string& first = args[1];
  if (first == "-version" || first == "--version") {
    io.out.Write("Version " + std::string(util::kVersion) + "\n");
    return 0;
  }
  if (AsksForHelp(first)) {
    if (args.size() == 2) {
      io.out.Write(Overview());
      return 0;
    }
    // Commands are looked up before the word "warnings", so a command of that name would hide the
    // help topic. Arguments after the topic are ignored.
    if (const Command* c = Find(args[2])) {
      io.out.Write(c->usage());
      return 0;
    }
    if (args[2] == "warnings") {
      io.out.Write(WarningsHelp());
      return 0;
    }
    io.err.Write(Unknown("command", args[2]));
    return 2;
  }
  // Must follow the version and help tests, whose spellings also start with a dash. A lone "-"
  // passes by and is reported as an unknown command.
  if (first.size() > 1 && first[0] == '-') {
    io.err.Write("tavrel: flag provided but not defined: " + first + "\n" + Overview());
    return 2;
  }
  const Command* c = Find(first);
  if (c == nullptr) {
    io.err.Write(Unknown("command", first));
    return 2;
  }
  // Drops the program and command names; at least two arguments exist here, so the span may be
  // empty but is in range.
  return c->run(std::span<const std::string>(args).subspan(2), io);
}

}  // namespace tavrel::cli
