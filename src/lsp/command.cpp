// tavrel lsp: the server's loop on the process's standard input and output.
// Standard output carries protocol messages only, each written whole as
// soon as it is made, since the editor waits for it.
#include <unistd.h>

#include <cerrno>

#include "lsp/server.hpp"
#include "tavrel/command_line.hpp"
#include "tavrel/lsp.hpp"
#include "util/flagset.hpp"

namespace tavrel::cli {
namespace {

util::FlagSet LspFlags() {
  return util::FlagSet(
      "Usage: tavrel lsp\n"
      "\n"
      "Serves editors over the Language Server Protocol on standard input and output:\n"
      "tavrel check's diagnostics as the definitions are typed, hover with the wire\n"
      "layout, definitions, references, outline, completion and quick fixes. Which\n"
      "files are read together comes from the editor's settings (\"definitions\"), a\n"
      "tavrel.files list in the file's folder, or else every .tavrel file of that\n"
      "folder in name order (docs/editors.md).\n",
      {});
}

bool WriteAll(std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t n = ::write(1, bytes.data(), bytes.size());
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
  return true;
}

}  // namespace

std::string LspUsage() { return LspFlags().Usage(); }

int RunLsp(std::span<const std::string> args, Io& io) {
  util::FlagOutcome flags = LspFlags().Parse(args);
  if (auto status = EndedByOptions(flags, "tavrel lsp", io)) return *status;
  if (!flags.args.empty()) {
    io.err.Write("tavrel lsp: takes no file names; the editor names them\n" + LspUsage());
    return 2;
  }
  bool writing = true;
  lsp::Server server([&](std::string_view framed) { writing = writing && WriteAll(framed); });
  char buffer[1 << 16];
  while (!server.exited() && writing) {
    const ssize_t n = ::read(0, buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return 1;  // the editor went away without exit
    server.Feed(std::string_view(buffer, static_cast<std::size_t>(n)));
  }
  return writing ? server.exitStatus() : 1;
}

}  // namespace tavrel::cli
