#pragma once
// A network file as tokens. Blanks and comments (# to the end of the
// line) separate tokens, as in the definition files.
#include <cstdint>
#include <string_view>
#include <vector>

#include "network/token.hpp"

namespace tavrel::network {

// The tokens of `text`, ending with kEnd; spans count from `base`, where
// the file starts in the joined text its diagnostics are placed in. The end
// lies right after the last token (at `base` in a file without one), so
// that "found end of input" points after the text, not at a comment.
std::vector<Token> Lex(std::string_view text, int64_t base);

}  // namespace tavrel::network
