#pragma once
// Tokens to the network:
//
//   file  := node*
//   node  := 'node' NAME NUMBER '{' list* '}'
//   list  := ('receive' | 'send') NAME*
//
// A list runs to the next 'receive', 'send' or '}', so those words are no
// message names inside a node. The first token that does not fit ends the
// parse with a syntax error in `tavrel check`'s words: what was expected,
// what was found, and the word meant when one is a typing slip away.
#include <optional>
#include <span>
#include <variant>

#include "diag/diagnostic.hpp"
#include "network/network.hpp"
#include "network/token.hpp"

namespace tavrel::network {

// The network, or the syntax error. `tokens` end with kEnd.
std::variant<Network, diag::Diagnostic> Parse(std::span<const Token> tokens);

}  // namespace tavrel::network
