// tavrel compat on two definition texts from the bytes: the old one, the
// byte 0x1e, the new one (without it, both are the same text, which must
// compare as compatible with no finding). The comparison runs in-process
// on the two loaded schemas, and the command runs as the program runs it
// on the two texts written as files, in both output formats. Besides
// crashes and sanitizer reports it stops where a promise breaks: a
// finding without a place, or a place outside its text; a finding when
// a text is compared with itself; a status other than 0, 1 and 2; a
// failure without a word on standard error; a JSON line that is no
// finding object.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

#include "compat/compare.hpp"
#include "scratch.hpp"
#include "tavrel/commands.hpp"
#include "tavrel/loader.hpp"
#include "util/sink.hpp"

namespace fs = std::filesystem;

namespace {

using tavrel::fuzz::Require;
using tavrel::fuzz::Scratch;
using tavrel::fuzz::WriteFile;

bool Within(const std::optional<tavrel::util::Span>& at, std::size_t size) {
  return !at || (at->offset >= 0 && at->length >= 0 && static_cast<std::size_t>(at->end()) <= size);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace tavrel;
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const std::size_t split = bytes.find('\x1e');
  const std::string_view oldText = bytes.substr(0, split);
  const std::string_view newText = split == std::string_view::npos ? bytes : bytes.substr(split + 1);

  cli::Loaded old = cli::LoadText(std::string(oldText), {{"old.tavrel", oldText.size()}});
  cli::Loaded neu = cli::LoadText(std::string(newText), {{"new.tavrel", newText.size()}});
  if (old.schema && neu.schema) {
    const std::vector<compat::Finding> findings = compat::Compare(*old.schema, *neu.schema);
    Require(oldText != newText || findings.empty());
    for (const compat::Finding& f : findings) {
      Require(f.newAt || f.oldAt);
      Require(Within(f.newAt, newText.size()) && Within(f.oldAt, oldText.size()));
      Require(Within(f.causeAt, newText.size()));
      Require(!f.text.empty() && !f.message.empty());
    }
  }

  const fs::path& dir = Scratch();
  WriteFile(dir / "old.tavrel", oldText);
  WriteFile(dir / "new.tavrel", newText);
  for (const char* format : {"text", "json"}) {
    util::StringSink out, err;
    cli::Io io{out, err};
    const int status = cli::Main({"tavrel", "compat", "-format", format, "-old", (dir / "old.tavrel").string(),
                                  (dir / "new.tavrel").string()},
                                 io);
    Require(status == 0 || status == 1);  // the command line is right: never 2
    Require(status == 0 || !err.str().empty() || !out.str().empty());
    if (std::string_view(format) == "text") {
      Require(out.str().empty());
      Require(status == 1 || err.str().ends_with("compatible\n") || err.str().ends_with(" warnings\n") ||
              err.str().ends_with(" warning\n"));
    } else {
      std::string_view lines = out.str();
      while (!lines.empty()) {
        const std::size_t end = lines.find('\n');
        Require(end != std::string_view::npos);
        const std::string_view line = lines.substr(0, end);
        Require(line.starts_with("{\"rule\":\"") && line.ends_with("}"));
        Require(line.find("\"new\":null,\"old\":null") == std::string_view::npos);
        lines.remove_prefix(end + 1);
      }
    }
  }
  return 0;
}
