#pragma once
// File errors worded the way users of Go tools know them:
// "open a.tavrel: no such file or directory".
#include <string>
#include <string_view>

#include "util/failure.hpp"

namespace tavrel::io {

// The system's reason for an errno value, starting in lower case.
std::string OsReason(int err);

// "OP PATH: REASON".
util::Failure PathError(std::string_view op, std::string_view path, int err);

}  // namespace tavrel::io
