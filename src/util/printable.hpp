#pragma once
// Unicode printability (letters, marks, numbers, punctuation, symbols and
// the ASCII space), from a table generated out of UnicodeData.txt.
#include <cstdint>

namespace tavrel::util {

bool IsPrint(char32_t rune);

}  // namespace tavrel::util
