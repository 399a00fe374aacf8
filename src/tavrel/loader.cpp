#include "tavrel/loader.hpp"

#include "io/inputs.hpp"
#include "parser/errors.hpp"
#include "parser/lexer.hpp"
#include "parser/parser.hpp"
#include "tavrel/parse_errors.hpp"
#include "util/failure.hpp"

namespace tavrel::cli {
namespace {

// Hands the lexer's tokens to the parser and keeps the type of the one
// before the lookahead, which some explanations of a syntax error look at.
class Recorder : public parser::Scanner {
 public:
  explicit Recorder(parser::Lexer& lexer) : lexer_(lexer) {}
  parser::token::Token Scan() override {
    parser::token::Token next = lexer_.Scan();
    previous_ = current_;
    current_ = next.Type;
    return next;
  }
  parser::token::Type previous() const { return previous_; }

 private:
  parser::Lexer& lexer_;
  parser::token::Type previous_ = parser::token::INVALID, current_ = parser::token::INVALID;
};

}  // namespace

Loaded Load(const std::vector<std::string>& paths) {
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
  Recorder recorder(lexer);
  parser::Parser parser;
  try {
    parser::Attrib result = parser.Parse(recorder);
    if (auto* root = std::get_if<ast::Tavrel>(&result)) {
      loaded.schema = std::move(*root);
    } else {
      loaded.errors.push_back({diag::Severity::kError, std::nullopt, "could not parse", {}});
    }
  } catch (const parser::errors::Error& error) {
    loaded.errors.push_back(ExplainParseError(error, loaded.map->text(), parser.Defined(), recorder.previous()));
  }
  return loaded;
}

}  // namespace tavrel::cli
