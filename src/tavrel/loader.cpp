#include "tavrel/loader.hpp"

#include "io/inputs.hpp"
#include "parser/errors.hpp"
#include "parser/lexer.hpp"
#include "parser/parser.hpp"
#include "tavrel/parse_errors.hpp"
#include "util/failure.hpp"
#include "util/heap.hpp"

namespace tavrel::cli {
namespace {

// The type of the token before the one at offset `at` (where a parse
// stopped), INVALID for the first: some explanations of a syntax error look
// at it. Lexes the text again, so that the parse itself pulls its tokens
// straight from the lexer; only a failed parse pays for this.
parser::token::Type TokenBefore(std::string_view text, int64_t at) {
  parser::Lexer lexer(text);
  parser::token::Token tok;
  parser::token::Type previous = parser::token::INVALID;
  for (;;) {
    lexer.Next(tok);
    if (tok.Pos.Offset >= at || tok.Type == parser::token::TokenEOF) return previous;
    previous = tok.Type;
  }
}

}  // namespace

Loaded Load(const std::vector<std::string>& paths) {
  util::ReserveHeapForInput(io::InputBytes(paths));
  io::JoinedInputs inputs;
  try {
    inputs = io::ReadJoinedInputs(paths);
  } catch (const util::Failure& failure) {
    Loaded unread;
    unread.errors.push_back({diag::Severity::kError, std::nullopt, failure.what(), {}});
    return unread;
  }
  std::vector<diag::SourceFile> files;
  for (std::size_t i = 0; i < paths.size(); ++i) files.push_back({paths[i], inputs.sizes[i]});
  return LoadText(std::move(inputs.text), std::move(files));
}

Loaded LoadText(std::string text, std::vector<diag::SourceFile> files) {
  Loaded loaded;
  loaded.map = std::make_unique<diag::SourceMap>(std::move(text), std::move(files));

  parser::Lexer lexer(loaded.map->text());
  parser::Parser parser;
  try {
    parser::Attrib result = parser.Parse(lexer);
    if (auto* root = std::get_if<ast::Tavrel>(&result)) {
      root->Text = loaded.map->sharedText();
      loaded.schema = std::move(*root);
    } else {
      loaded.errors.push_back({diag::Severity::kError, std::nullopt, "could not parse", {}});
    }
  } catch (const parser::errors::Error& error) {
    loaded.errors.push_back(ExplainParseError(error, loaded.map->text(), parser.Defined(),
                                                 TokenBefore(loaded.map->text(), error.ErrorToken.Pos.Offset)));
  }
  return loaded;
}

}  // namespace tavrel::cli
