#pragma once
// Where an offset of the joined input lies for a person: the file it came
// from, the line within that file, and the column in characters (a tab is
// one column, as editors count; tavrelgen's own positions count a tab as
// four and lines through the joined text).
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace tavrel::diag {

struct SourceFile {
  std::string name;  // as given on the command line
  std::size_t size;  // bytes it added to the joined text
};

struct Location {
  std::size_t file;           // index into the files
  int64_t line;               // from 1, within the file
  int64_t column;             // from 1, in characters
  std::string_view lineText;  // the whole line, without its line end
  int64_t lineEnd;            // the offset where lineText ends
};

class SourceMap {
 public:
  // `text` is the files' contents joined in order.
  SourceMap(std::string text, std::vector<SourceFile> files);

  // An offset from 0 to the text's size. The end of the text lies at the
  // end of the last file that is not empty. Needs at least one file.
  Location Locate(int64_t offset) const;

  const std::string& FileName(std::size_t file) const { return files_[file].name; }
  std::size_t FileCount() const { return files_.size(); }
  // The offsets where a file's text starts and ends in the joined text.
  int64_t FileStart(std::size_t file) const { return fileStart_[file]; }
  int64_t FileEnd(std::size_t file) const { return fileStart_[file] + static_cast<int64_t>(files_[file].size); }
  // The joined text; a Location's lineText is a view into it.
  std::string_view text() const { return *text_; }
  // The same text, for a schema whose names are views into it to share.
  const std::shared_ptr<const std::string>& sharedText() const { return text_; }

 private:
  // Finds the line starts, at the first Locate: most inputs have nothing
  // to report.
  void IndexLines() const;

  std::shared_ptr<const std::string> text_;
  std::vector<SourceFile> files_;
  std::vector<int64_t> fileStart_;  // offset of each file's first byte
  // Offsets where lines start, file by file; the lines of file f are
  // lineStart_[firstLine_[f]] up to (not including) firstLine_[f + 1].
  mutable std::vector<int64_t> lineStart_;
  mutable std::vector<std::size_t> firstLine_;

  // Columns are counted from the line start; counting on from the last
  // offset located keeps locating in input order linear on long lines.
  mutable int64_t lastLine_ = -1, lastOffset_ = 0, lastColumn_ = 1;
};

}  // namespace tavrel::diag
