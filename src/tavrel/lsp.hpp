#pragma once
// `tavrel lsp`: the language server (src/lsp/) on standard input and
// output, for editors. Built when nlohmann/json is found at configure time.
#include <span>
#include <string>

#include "tavrel/io.hpp"

namespace tavrel::cli {

// Serves until the exit notification (0 after shutdown, else 1) or the end
// of standard input (1). Status 2 for arguments, which it takes none of.
int RunLsp(std::span<const std::string> args, Io& io);
std::string LspUsage();

}  // namespace tavrel::cli
