#pragma once
// The -node option of the document commands: NAME=MSG,MSG,... once per
// node, read as it is given, then checked against the definitions with a
// suggestion for a message name that is near one defined.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "ast/tavrel.hpp"
#include "diag/diagnostic.hpp"
#include "wire/nodemap.hpp"

namespace tavrel::cli {

// Reads one -node value, NAME=MSG,MSG,... (the list may be empty: a node
// that only sends), into `nodes`; returns why it is refused, for the option
// reader ("want NAME=MESSAGE,MESSAGE,...").
std::optional<std::string> ReadNode(std::string_view value, std::vector<wire::Node>& nodes);

// Every node named twice and every message name that is no message, as
// errors without a place (with a note at a near message's name); a
// message named twice in one list, as a warning (a note at the message).
std::vector<diag::Diagnostic> CheckNodes(const std::vector<wire::Node>& nodes, const ast::Tavrel& schema);

}  // namespace tavrel::cli
