#pragma once
// Where joining the files changes what they say. The files are joined with
// nothing between them, so a file that ends inside a '#' comment, without
// a line feed, continues that comment into the next file: its text up to
// the first line feed is read as part of the comment.
#include <cstddef>
#include <vector>

#include "diag/diagnostic.hpp"
#include "diag/sourcemap.hpp"
#include "util/span.hpp"

namespace tavrel::cli {

struct RunOnComment {
  std::size_t file;      // the file that ends in the comment
  util::Span comment;    // from its '#' to the end of that file
  util::Span swallowed;  // the text of the following files the comment takes in, not all blank
};

// In input order.
std::vector<RunOnComment> RunOnComments(const diag::SourceMap& map);

// The warning about one, placed at the comment, with a note at what it swallows.
diag::Diagnostic RunOnWarning(const RunOnComment& c, const diag::SourceMap& map);

// Adds to `error` a note at each such comment before its place, which may
// be why the text there does not read as written.
void NoteRunOnComments(diag::Diagnostic& error, const std::vector<RunOnComment>& comments,
                       const diag::SourceMap& map);

}  // namespace tavrel::cli
