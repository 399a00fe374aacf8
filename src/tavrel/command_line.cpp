/*
 * Reports options that end a run on the stream their status calls for, and extends a first finding
 * about a file that would not open with a hint, in place.
 */
#include "tavrel/command_line.hpp"

namespace tavrel::cli {

std::optional<int> EndedByOptions(const util::FlagOutcome& flags, std::string_view origin, Io& io) {
  if (!flags.exitStatus) return std::nullopt;
  if (*flags.exitStatus == 0) {
    io.out.Write(flags.diagnostics);
  } else {
    io.err.Write(std::string(origin) + ": " + flags.diagnostics);
  }
  return flags.exitStatus;
}

void ExplainUnopenedFile(std::vector<diag::Diagnostic>& found, const std::vector<std::string>& files) {
  // A finding with a position concerns text that was read, so it cannot be a failed open.
  if (found.empty() || found[0].at) return;
  std::string& text = found[0].text;
  if (text.starts_with("open -: ")) {
    text += "; tavrel does not read standard input, name the file";
    return;
  }
  // Options end at the first file name: a later "-Werror" is read as a file.
  for (std::size_t i = 1; i < files.size(); ++i) {
    const std::string& file = files[i];
    // The ": " at the end keeps an argument "-W" from matching a report on "-Werror".
    if (file.size() > 1 && file[0] == '-' && text.starts_with("open " + file + ": ")) {
      text += "; options go before the file names";
      return;
    }
  }
}

}  // namespace tavrel::cli
