#pragma once
// Two versions of the definitions compared for the bus: what new firmware
// and the old firmware still in the field misread of each other's frames
// (errors), what they cannot know (warnings), and what compiles no longer
// against the new names (warnings). Messages are matched by name, and,
// when a name is gone, by identifier: a rename keeps its identifier.
#include <vector>

#include "ast/tavrel.hpp"
#include "compat/finding.hpp"

namespace tavrel::compat {

// The findings in the order of the old messages, each message's own
// (identifier, route, fields, enums) together. Linear in the size of the
// definitions.
std::vector<Finding> Compare(const ast::Tavrel& old, const ast::Tavrel& neu);

}  // namespace tavrel::compat
