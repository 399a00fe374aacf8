// The catalogue as Markdown (CommonMark with GitHub's tables). Names are
// letters, digits, _, - and /, and stand in code spans; file names may hold
// anything and have every punctuation character escaped.
#include <memory>
#include <string_view>

#include "codegen/doc/formats.hpp"
#include "util/append.hpp"

namespace tavrel::codegen::doc {

namespace md {
namespace {

using util::Append;

// Adds no escapes, because a backslash is literal inside a code span. It relies on names without
// backticks, which would end the span early.
std::string Code(std::string_view name) {
  std::string out = "`";
  Append(out, name, "`");
  return out;
}

// The target must match the id that Anchor writes for the same kind and name.
std::string Link(std::string_view kind, std::string_view name) {
  std::string out = "[";
  Append(out, Code(name), "](#", kind, "-", name, ")");
  return out;
}

// The blank line after the anchor matters: without it CommonMark would take the heading as part of
// the raw HTML block and show it unrendered.
void Anchor(std::string& out, std::string_view kind, std::string_view name, std::string_view heading) {
  Append(out, "\n<a id=\"", kind, "-", name, "\"></a>\n\n", heading, " ", Code(name), "\n");
}

// Text as it is, with a backslash before every character that could start
// markup within a line, and control characters shown as '?'.
std::string Escaped(std::string_view text) {
  constexpr std::string_view kMarkup = "\\`*_[]<>!|~&";
  std::string out;
  for (char c : text) {
    // Where char is signed, the bytes of a UTF-8 letter are negative and would pass for control
    // characters: 0xC3 would compare as -61, but as unsigned it is 195 and is kept.
    const auto u = static_cast<unsigned char>(c);
    if (u < 0x20 || u == 0x7F) {
      out += '?';
      continue;
    }
    // So "a_b*.x" becomes "a\_b\*.x".
    if (kMarkup.find(c) != std::string_view::npos) out += '\\';
    out += c;
  }
  return out;
}

// Most closing methods are empty because a Markdown block ends at a blank line; the block methods
// therefore start with a line feed of their own.
class Markdown : public Markup {
 public:
  std::string Code(std::string_view name) const override { return md::Code(name); }
  std::string Link(std::string_view kind, std::string_view name) const override { return md::Link(kind, name); }
  std::string Text(std::string_view text) const override { return std::string(text); }
  std::string FileName(std::string_view file) const override { return Escaped(file); }

  void Begin(std::string& out) const override { out += "# Message catalogue\n"; }
  void EndTop(std::string&) const override {}
  void BeginMain(std::string&) const override {}
  void End(std::string&) const override {}

  void Open(std::string& out, std::string_view, std::string_view, std::string_view title) const override {
    Append(out, "\n## ", title, "\n");
  }
  void Close(std::string&, std::string_view) const override {}
  std::string SectionLink(std::string_view id, std::string_view text) const override {
    std::string out = "[";
    Append(out, text, "](#", id, ")");
    return out;
  }
  // Ends after one line feed; the one that Open starts with then completes the blank line a
  // heading needs after raw HTML.
  void Target(std::string& out, std::string_view id) const override { Append(out, "\n<a id=\"", id, "\"></a>\n"); }
  void OpenEntry(std::string& out, std::string_view kind, std::string_view name) const override {
    Anchor(out, kind, name, "###");
  }
  void CloseEntry(std::string&) const override {}

  void Paragraph(std::string& out, std::string_view text) const override { Append(out, "\n", text, "\n"); }
  void Note(std::string& out, std::string_view text) const override { Paragraph(out, text); }
  void Facts(std::string& out, const std::vector<std::pair<std::string, std::string>>& facts) const override {
    out += "\n";
    for (const auto& [term, value] : facts) Append(out, "- ", term, ": ", value, "\n");
  }
  void Picture(std::string&, const MessageFacts&) const override {}

  // The delimiter line must follow the headings directly and have one entry for each: a text and a
  // number column give "|---|---:|". This is where alignment is decided, so the kinds in later
  // rows have no effect.
  void BeginTable(std::string& out, std::string_view, const std::vector<Cell>& headings) const override {
    out += "\n";
    Row(out, headings);
    out += "|";
    for (const Cell& h : headings) out += h.kind == CellKind::kNumber ? "---:|" : "---|";
    out += "\n";
  }
  // Starts with no blank line, since one would end the table. An empty cell still gets its bar,
  // which keeps later cells in their columns.
  void Row(std::string& out, const std::vector<Cell>& cells) const override {
    out += "|";
    for (const Cell& c : cells) Append(out, " ", c.text, " |");
    out += "\n";
  }
  void EndTable(std::string&) const override {}
};

}  // namespace
}  // namespace md

std::unique_ptr<Markup> MarkdownMarkup() { return std::make_unique<md::Markdown>(); }

}  // namespace tavrel::codegen::doc
