#pragma once
// The receive list: the messages this node receives.
#include <string>
#include <string_view>
#include <vector>

#include "ast/messages.hpp"

namespace tavrel::driver {

// Empty for an empty value; otherwise the value split at every comma, each
// piece kept exactly as written (blanks, empty pieces and repeats stay).
std::vector<std::string> SplitReceive(std::string_view value);

// Fails with "error: message name %v is not defined" for the first name
// that is the name of no message.
void CheckReceiveList(const std::vector<std::string>& names, const std::vector<ast::Message>& messages);

}  // namespace tavrel::driver
