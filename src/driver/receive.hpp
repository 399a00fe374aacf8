#pragma once
// The receive list: the messages this node receives.
#include <string>
#include <vector>

#include "ast/messages.hpp"

namespace tavrel::driver {

// The list itself is read by util::SplitList.

// Fails with "error: message name %v is not defined" for the first name
// that is the name of no message.
void CheckReceiveList(const std::vector<std::string>& names, const std::vector<ast::Message>& messages);

}  // namespace tavrel::driver
