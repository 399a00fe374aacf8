#include "tavrel/seams.hpp"

#include "tavrel/warning_kinds.hpp"

#include <string>
#include <string_view>

#include "tavrel/phrases.hpp"

namespace tavrel::cli {
namespace {

// What the lexer skips between tokens. (Named apart from receive.cpp's
// Blank, which a unity build puts in the same file.)
bool SkippedByLexer(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

}  // namespace

std::vector<RunOnComment> RunOnComments(const diag::SourceMap& map) {
  const std::string_view text = map.text();
  std::vector<RunOnComment> found;
  int64_t commentedTo = 0;  // the end of the last comment found: what lies before it is no new comment
  for (std::size_t f = 0; f + 1 < map.FileCount(); ++f) {
    const int64_t start = map.FileStart(f), end = map.FileEnd(f);
    if (end == start || text[static_cast<std::size_t>(end - 1)] == '\n') continue;
    // The last line of the file; a '#' on it opens a comment that the file does not close.
    const std::size_t lastFeed = text.substr(0, static_cast<std::size_t>(end)).rfind('\n');
    int64_t line = lastFeed == std::string_view::npos ? 0 : static_cast<int64_t>(lastFeed) + 1;
    if (line < start) line = start;
    if (line < commentedTo) continue;
    const std::size_t hash = text.substr(0, static_cast<std::size_t>(end)).find('#', static_cast<std::size_t>(line));
    if (hash == std::string_view::npos) continue;
    const std::size_t feed = text.find('\n', static_cast<std::size_t>(end));
    const int64_t stop = feed == std::string_view::npos ? static_cast<int64_t>(text.size()) : static_cast<int64_t>(feed);
    commentedTo = stop;
    bool blank = true;
    for (int64_t at = end; at < stop && blank; ++at) blank = SkippedByLexer(text[static_cast<std::size_t>(at)]);
    if (blank) continue;
    found.push_back({f, {static_cast<int64_t>(hash), end - static_cast<int64_t>(hash)}, {end, stop - end}});
  }
  return found;
}

namespace {

std::string What(const RunOnComment& c, const diag::SourceMap& map) {
  const std::string next = Quoted(map.FileName(c.file + 1));
  return "this comment has no line feed at the end of " + Quoted(map.FileName(c.file)) + ", so it runs on into " +
         next + " and swallows the start of it";
}

}  // namespace

diag::Diagnostic RunOnWarning(const RunOnComment& c, const diag::SourceMap& map) {
  return Warning(WarningId::kRunOnComment, c.comment,
                 What(c, map) + "; end " + Quoted(map.FileName(c.file)) + " with a line feed",
                 {diag::Note(c.swallowed, "the comment swallows this")});
}

void NoteRunOnComments(diag::Diagnostic& error, const std::vector<RunOnComment>& comments,
                       const diag::SourceMap& map) {
  if (!error.at) return;
  for (const RunOnComment& c : comments) {
    if (c.swallowed.offset > error.at->offset) break;
    error.notes.push_back(diag::Note(c.comment, What(c, map)));
  }
}

}  // namespace tavrel::cli
