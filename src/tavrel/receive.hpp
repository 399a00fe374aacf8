#pragma once
// The -receive list checked as tavrelgen checks it (split at every comma,
// nothing trimmed, every name a message's), with every name that fails
// reported and a hint for each.
#include <string_view>
#include <vector>

#include "ast/tavrel.hpp"
#include "diag/diagnostic.hpp"

namespace tavrel::cli {

std::vector<diag::Diagnostic> CheckReceive(std::string_view receive, const ast::Tavrel& schema);

}  // namespace tavrel::cli
