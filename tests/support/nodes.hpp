#pragma once
// A node map from -node values (NAME=MSG,MSG,...) or a network file, read
// as tavrel reads them.
#include <string>
#include <vector>

#include "ast/tavrel.hpp"
#include "wire/nodemap.hpp"

namespace tavrel::testing {

// Fails the test for a value tavrel refuses.
wire::NodeMap NodeMapOf(const ast::Tavrel& schema, const std::vector<std::string>& values);

// The nodes of a network file's text; throws for a file tavrel refuses.
wire::NodeMap NetworkNodeMapOf(const ast::Tavrel& schema, const std::string& network);

}  // namespace tavrel::testing
