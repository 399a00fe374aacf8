#pragma once
// The input text: every input file read whole and joined in command-line
// order with nothing between them.
#include <cstddef>
#include <string>
#include <vector>

namespace tavrel::io {

// Throws util::Failure "open PATH: REASON" or "read PATH: REASON" (a
// directory opens, then fails to read: "is a directory").
std::string ReadInputs(const std::vector<std::string>& paths);

// The same text, with the number of bytes each file gave, in order: where
// each file's text lies in the joined text.
struct JoinedInputs {
  std::string text;
  std::vector<std::size_t> sizes;
};
JoinedInputs ReadJoinedInputs(const std::vector<std::string>& paths);

// The inputs' size as their files report it before they are read: 0 for
// one that is not a regular file or cannot be asked, so a guess only.
std::size_t InputBytes(const std::vector<std::string>& paths);

}  // namespace tavrel::io
