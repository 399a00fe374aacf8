#pragma once
// Places in a file's text as the protocol counts them: a line from 0 and a
// character from 0 in UTF-16 code units, whatever the file's encoding
// (a character beyond U+FFFF takes two). Lines end at '\n', as the source
// map counts them; a '\r' before it is part of no column anyone asks for.
#include <cstdint>
#include <string_view>
#include <vector>

namespace tavrel::lsp {

struct Position {
  int64_t line = 0;
  int64_t character = 0;
  bool operator==(const Position&) const = default;
};

class LineIndex {
 public:
  explicit LineIndex(std::string_view text);
  // The place of a byte offset of the text (0 to its size).
  Position At(int64_t offset) const;
  // The byte offset of a place; a place past the end of its line is the
  // line's end, a line past the last is the end of the text, and a place
  // inside a character beyond U+FFFF is after it.
  int64_t Offset(Position p) const;

 private:
  std::string_view text_;
  std::vector<int64_t> lineStart_;
};

// UTF-16 code units of a UTF-8 text; a byte that starts no character
// counts as one (editors show it as U+FFFD).
int64_t Utf16Length(std::string_view text);

}  // namespace tavrel::lsp
