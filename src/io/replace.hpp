#pragma once
// An output file written whole or not at all: the text goes into a new
// file in the same directory, which is renamed over the path once it is
// complete. A failure (a full disk, a directory that cannot be written)
// leaves no half-written file and an older file at the path as it was.
#include <string>
#include <string_view>

namespace tavrel::io {

// Throws util::Failure: "open PATH: REASON" when the new file cannot be
// created (a missing directory and a PATH that is a directory said in
// words of -o), "write PATH: REASON" when writing, closing or renaming fails.
// A new file gets the mode 0666 less the umask; a replaced one keeps its
// mode.
void ReplaceFile(const std::string& path, std::string_view text);

}  // namespace tavrel::io
