#pragma once
// One run of the tool: options, outputs, inputs, parse, receive check,
// generation. Returns the process exit status.
#include <string>
#include <vector>

namespace tavrel::driver {

// args[0] is the program name as invoked.
int Main(const std::vector<std::string>& args);

}  // namespace tavrel::driver
