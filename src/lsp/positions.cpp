/*
 * Converts between byte offsets in UTF-8 text and line and UTF-16 positions. The constructor
 * records where each line starts; both directions find the line there and then decode only that
 * line. The index keeps a view, so the text must outlive it and stay unchanged.
 */
#include "lsp/positions.hpp"

#include <algorithm>

#include "util/utf8.hpp"

namespace tavrel::lsp {

int64_t Utf16Length(std::string_view text) {
  int64_t units = 0;
  while (!text.empty()) {
    const util::Decoded d = util::DecodeRune(text);
    units += d.rune >= 0x10000 ? 2 : 1;
    text.remove_prefix(d.length);
  }
  return units;
}

LineIndex::LineIndex(std::string_view text) : text_(text) {
  lineStart_.push_back(0);
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\n') lineStart_.push_back(static_cast<int64_t>(i) + 1);
  }
}

Position LineIndex::At(int64_t offset) const {
  offset = std::clamp<int64_t>(offset, 0, static_cast<int64_t>(text_.size()));
  const auto line = std::upper_bound(lineStart_.begin(), lineStart_.end(), offset) - 1;
  const auto start = static_cast<std::size_t>(*line);
  return {line - lineStart_.begin(), Utf16Length(text_.substr(start, static_cast<std::size_t>(offset) - start))};
}

int64_t LineIndex::Offset(Position p) const {
  if (p.line < 0) return 0;
  if (p.line >= static_cast<int64_t>(lineStart_.size())) return static_cast<int64_t>(text_.size());
  std::size_t at = static_cast<std::size_t>(lineStart_[static_cast<std::size_t>(p.line)]);
  int64_t units = 0;
  while (units < p.character && at < text_.size() && text_[at] != '\n' && text_[at] != '\r') {
    const util::Decoded d = util::DecodeRune(text_.substr(at));
    units += d.rune >= 0x10000 ? 2 : 1;
    at += d.length;
  }
  return static_cast<int64_t>(at);
}

}  // namespace tavrel::lsp
