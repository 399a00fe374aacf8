#pragma once
// The front end as tavrelgen runs it, for tavrel's commands: the files read
// and joined, lexed and parsed, checked; a failure becomes a diagnostic
// placed on the offending text.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "ast/tavrel.hpp"
#include "diag/diagnostic.hpp"
#include "diag/sourcemap.hpp"

namespace tavrel::cli {

struct Loaded {
  std::unique_ptr<diag::SourceMap> map;   // the joined input; none when a file was unreadable
  std::optional<ast::Tavrel> schema;      // none when reading or the parse failed
  std::vector<diag::Diagnostic> errors;   // why there is no schema
};

// Reads `paths` (at least one) exactly as tavrelgen does. A file that cannot
// be read gives an error without a place ("open a.tavrel: no such file or
// directory"); a failed parse gives one error on the offending text.
Loaded Load(const std::vector<std::string>& paths);

// The same for a text already joined from `files` (their sizes add up to
// the text's).
Loaded LoadText(std::string text, std::vector<diag::SourceFile> files);

}  // namespace tavrel::cli
