#pragma once
// The two renderings of the catalogue. One walk (catalogue.cpp) decides
// what the catalogue says and in which order; a Markup says how each part
// looks in its format, appending to the text being built.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "codegen/doc/facts.hpp"
#include "codegen/doc/generator.hpp"
#include "util/sink.hpp"

namespace tavrel::codegen::doc {

// What a table cell holds, which decides its alignment and colour.
enum class CellKind { kText, kNumber, kReceives, kSends };

struct Cell {
  std::string text;  // in the format's markup
  CellKind kind = CellKind::kText;
};

class Markup {
 public:
  virtual ~Markup() = default;

  // Inline text: a name in code type; a link to the anchor of a message,
  // struct or enum; plain text; a file name.
  virtual std::string Code(std::string_view name) const = 0;
  virtual std::string Link(std::string_view kind, std::string_view name) const = 0;
  // A link to a section of the page, and the place it lands where the
  // section's heading makes none (Markdown renderers differ there).
  virtual std::string SectionLink(std::string_view id, std::string_view text) const = 0;
  virtual void Target(std::string& out, std::string_view id) const = 0;
  virtual std::string Text(std::string_view text) const = 0;
  virtual std::string FileName(std::string_view file) const = 0;

  // The page around everything: up to the title, after the lines below
  // the title, before the first section, and at the very end.
  virtual void Begin(std::string& out) const = 0;
  virtual void EndTop(std::string& out) const = 0;
  virtual void BeginMain(std::string& out) const = 0;
  virtual void End(std::string& out) const = 0;

  // A titled part of the page (`element`: "nav" or "section"), and one
  // message, struct or enum within it.
  virtual void Open(std::string& out, std::string_view element, std::string_view id, std::string_view title) const = 0;
  virtual void Close(std::string& out, std::string_view element) const = 0;
  virtual void OpenEntry(std::string& out, std::string_view kind, std::string_view name) const = 0;
  virtual void CloseEntry(std::string& out) const = 0;

  virtual void Paragraph(std::string& out, std::string_view text) const = 0;
  virtual void Note(std::string& out, std::string_view text) const = 0;
  // Terms and their values, as a list.
  virtual void Facts(std::string& out, const std::vector<std::pair<std::string, std::string>>& facts) const = 0;
  // A message's bytes drawn, where the format can draw.
  virtual void Picture(std::string& out, const MessageFacts& f) const = 0;

  // A table: its headings (`number` columns align right), rows, end.
  virtual void BeginTable(std::string& out, std::string_view style, const std::vector<Cell>& headings) const = 0;
  virtual void Row(std::string& out, const std::vector<Cell>& cells) const = 0;
  virtual void EndTable(std::string& out) const = 0;
};

std::unique_ptr<Markup> MarkdownMarkup();
std::unique_ptr<Markup> HtmlMarkup();

// The catalogue in `markup`.
void WriteCatalogue(const ast::Tavrel& schema, const Options& options, const Markup& markup, util::Sink& out);

}  // namespace tavrel::codegen::doc
