#pragma once
// The input text: every input file read whole and joined in command-line
// order with nothing between them.
#include <string>
#include <vector>

namespace tavrel::driver {

// Throws util::Failure "open PATH: REASON" or "read PATH: REASON" (a
// directory opens, then fails to read: "is a directory").
std::string ReadInputs(const std::vector<std::string>& paths);

}  // namespace tavrel::driver
