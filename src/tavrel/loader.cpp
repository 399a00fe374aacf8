#include "tavrel/loader.hpp"

#include "driver/inputs.hpp"
#include "parser/errors.hpp"
#include "parser/lexer.hpp"
#include "parser/parser.hpp"
#include "tavrel/parse_errors.hpp"
#include "util/failure.hpp"

namespace tavrel::cli {
namespace {

// Hands the lexer's tokens to the parser and keeps the one before the
// lookahead, which some explanations of a syntax error look at.
class Recorder : public parser::Scanner {
 public:
  explicit Recorder(parser::Lexer& lexer) : lexer_(lexer) {}
  parser::token::Token Scan() override {
    previous_ = current_;
    current_ = lexer_.Scan();
    return current_;
  }
  const parser::token::Token& previous() const { return previous_; }

 private:
  parser::Lexer& lexer_;
  parser::token::Token previous_, current_;
};

}  // namespace

Loaded Load(const std::vector<std::string>& paths) {
  Loaded loaded;
  driver::JoinedInputs inputs;
  try {
    inputs = driver::ReadJoinedInputs(paths);
  } catch (const util::Failure& failure) {
    loaded.errors.push_back({diag::Severity::kError, std::nullopt, failure.what(), {}});
    return loaded;
  }
  loaded.text = std::move(inputs.text);
  std::vector<diag::SourceFile> files;
  for (std::size_t i = 0; i < paths.size(); ++i) files.push_back({paths[i], inputs.sizes[i]});
  loaded.map = std::make_unique<diag::SourceMap>(loaded.text, std::move(files));

  parser::Lexer lexer(loaded.text);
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
    loaded.errors.push_back(ExplainParseError(error, loaded.text, parser.Defined(), recorder.previous()));
  }
  return loaded;
}

}  // namespace tavrel::cli
