#include "diag/sourcemap.hpp"

#include <algorithm>

#include "util/utf8.hpp"

namespace tavrel::diag {

SourceMap::SourceMap(std::string text, std::vector<SourceFile> files)
    : text_(std::make_shared<const std::string>(std::move(text))), files_(std::move(files)) {
  int64_t start = 0;
  for (const SourceFile& file : files_) {
    fileStart_.push_back(start);
    start += static_cast<int64_t>(file.size);
  }
}

void SourceMap::IndexLines() const {
  const int64_t total = static_cast<int64_t>(text_->size());
  int64_t start = 0;
  for (const SourceFile& file : files_) {
    firstLine_.push_back(lineStart_.size());
    const int64_t end = start + static_cast<int64_t>(file.size);
    if (end > start) lineStart_.push_back(start);
    for (int64_t at = start; at < end; ++at) {
      // A line feed that ends a file starts no line of that file, unless
      // the text ends there: its end then lies on an empty last line.
      if ((*text_)[static_cast<std::size_t>(at)] == '\n' && (at + 1 < end || end == total)) {
        lineStart_.push_back(at + 1);
      }
    }
    start = end;
  }
  firstLine_.push_back(lineStart_.size());
}

Location SourceMap::Locate(int64_t offset) const {
  if (firstLine_.empty()) IndexLines();
  std::size_t file = files_.size() - 1;
  if (offset < static_cast<int64_t>(text_->size())) {
    // The last file starting at or before the offset holds it (an empty
    // file starts where the next one does, and comes before it).
    file = static_cast<std::size_t>(std::upper_bound(fileStart_.begin(), fileStart_.end(), offset) - fileStart_.begin()) - 1;
  } else {
    while (file > 0 && files_[file].size == 0) --file;
  }
  const auto first = lineStart_.begin() + static_cast<std::ptrdiff_t>(firstLine_[file]);
  const auto last = lineStart_.begin() + static_cast<std::ptrdiff_t>(firstLine_[file + 1]);
  if (first == last) return {file, 1, 1, {}, offset};  // an empty file
  const auto line = std::upper_bound(first, last, offset) - 1;

  const int64_t lineStart = *line;
  const int64_t fileEnd = fileStart_[file] + static_cast<int64_t>(files_[file].size);
  int64_t lineEnd = lineStart;
  while (lineEnd < fileEnd && (*text_)[static_cast<std::size_t>(lineEnd)] != '\n') ++lineEnd;
  std::string_view lineText =
      std::string_view(*text_).substr(static_cast<std::size_t>(lineStart), static_cast<std::size_t>(lineEnd - lineStart));
  if (!lineText.empty() && lineText.back() == '\r') {
    lineText.remove_suffix(1);
    --lineEnd;
  }

  const int64_t lineIndex = line - lineStart_.begin();
  int64_t at = lineStart, column = 1;
  if (lineIndex == lastLine_ && lastOffset_ <= offset) {
    at = lastOffset_;
    column = lastColumn_;
  }
  while (at < offset) {
    at += static_cast<int64_t>(util::DecodeRune(std::string_view(*text_).substr(static_cast<std::size_t>(at))).length);
    ++column;
  }
  lastLine_ = lineIndex;
  lastOffset_ = at;
  lastColumn_ = column;
  return {file, (line - first) + 1, column, lineText, lineEnd};
}

}  // namespace tavrel::diag
