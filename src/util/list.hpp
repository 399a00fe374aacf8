#pragma once
// A list of names on a command line: NAME,NAME,... (tavrelgen's -receive,
// the messages of tavrel's -node).
#include <string>
#include <string_view>
#include <vector>

namespace tavrel::util {

// Empty for an empty value; otherwise the value split at every comma, each
// piece kept exactly as written (blanks, empty pieces and repeats stay).
std::vector<std::string> SplitList(std::string_view value);

// The same pieces as views of `value`, for a list of thousands of names.
std::vector<std::string_view> SplitListViews(std::string_view value);

}  // namespace tavrel::util
