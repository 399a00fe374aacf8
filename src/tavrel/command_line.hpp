#pragma once
// What every tavrel command does alike with its command line: a mistake in
// the options reported after the command's name ("tavrel dbc: "), and the
// hint for an option written after the file names, where the option reader
// has already stopped and takes it for a file, or for a lone dash, which
// is a file name too.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "diag/diagnostic.hpp"
#include "tavrel/io.hpp"
#include "util/flagset.hpp"

namespace tavrel::cli {

// The status to end with when the options ended the run (help asked for:
// the usage on standard output, 0; a mistake: "ORIGIN: " and the mistake
// with the usage on standard error, 2); nothing to go on.
std::optional<int> EndedByOptions(const util::FlagOutcome& flags, std::string_view origin, Io& io);

// When the first finding is a file that could not be opened: for "-",
// adds "; tavrel does not read standard input, name the file"; for an
// argument after the first file that starts with '-', adds "; options go
// before the file names".
void ExplainUnopenedFile(std::vector<diag::Diagnostic>& found, const std::vector<std::string>& files);

}  // namespace tavrel::cli
