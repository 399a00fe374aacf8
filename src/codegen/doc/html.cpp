// The catalogue as one self-contained HTML page: inline CSS, no script, and
// a content security policy that lets the page load nothing at all, so that
// it reads the same from a mail attachment as from a build server. Every
// name goes through Esc.
#include <memory>
#include <string_view>

#include "codegen/doc/formats.hpp"
#include "codegen/doc/escape.hpp"
#include "codegen/doc/picture.hpp"
#include "util/append.hpp"

namespace tavrel::codegen::doc {

namespace html {
namespace {

using util::Append;

// Everything up to the opened body, which End closes. The rules and the code depend on each other:
// n, rx and tx are the classes in kCellOpen, c0 to c5 match the six colours WritePicture cycles
// through, and the bytes grid has one offset column plus eight byte columns, as the picture's
// column numbers assume. The policy must keep 'unsafe-inline' for styles, since the picture places
// each span with a style attribute and would collapse without it.
constexpr std::string_view kHead = R"(<!DOCTYPE html>
<html lang="en">
<head>
<meta charset="utf-8">
<meta http-equiv="Content-Security-Policy" content="default-src 'none'; style-src 'unsafe-inline'">
<meta name="viewport" content="width=device-width, initial-scale=1">
<title>Message catalogue</title>
<style>
:root { color-scheme: light; font-family: system-ui, sans-serif; line-height: 1.4; color: #1d2330; background: #fff; }
body { max-width: 72rem; margin: 0 auto; padding: 1rem 1.5rem 3rem; }
h1 { font-size: 1.8rem; margin: .5rem 0; }
h2 { border-bottom: 2px solid #d5dae3; padding-bottom: .2rem; margin-top: 2.5rem; }
h3 { margin: 2.2rem 0 .4rem; }
code, h3 { font-family: ui-monospace, "DejaVu Sans Mono", Menlo, Consolas, monospace; }
a { color: #1f55b8; }
table { border-collapse: collapse; margin: .5rem 0 1rem; }
th, td { border: 1px solid #d5dae3; padding: .25rem .6rem; text-align: left; vertical-align: top; }
th { background: #f2f4f8; }
td.n { text-align: right; font-variant-numeric: tabular-nums; }
table.fields td:nth-child(-n+4) { white-space: nowrap; }
dl.facts { display: grid; grid-template-columns: max-content 1fr; gap: .15rem 1rem; margin: .4rem 0 1rem; }
dl.facts dt { color: #5a6478; }
dl.facts dd { margin: 0; }
.bytes { display: grid; grid-template-columns: 3rem repeat(8, minmax(0, 1fr)); gap: 3px; max-width: 52rem; margin: .6rem 0 1rem; font-size: .8rem; }
.bytes .hdr, .bytes .row { color: #5a6478; font-variant-numeric: tabular-nums; align-self: center; }
.bytes .hdr { text-align: center; }
.bytes .row { text-align: right; padding-right: .5rem; }
.bytes .s { border: 1px solid #44506a; border-radius: 3px; padding: .35rem .25rem; overflow-wrap: anywhere; line-height: 1.25; text-align: center; font-family: ui-monospace, "DejaVu Sans Mono", Menlo, Consolas, monospace; }
.bytes .from { border-left: 2px dashed #44506a; border-top-left-radius: 0; border-bottom-left-radius: 0; }
.bytes .to { border-right: 2px dashed #44506a; border-top-right-radius: 0; border-bottom-right-radius: 0; }
.bytes .pad { background: repeating-linear-gradient(45deg, #f4f5f7, #f4f5f7 4px, #e3e6eb 4px, #e3e6eb 8px); border: 1px dashed #9aa3b5; color: #6b7487; }
.c0 { background: #d6e4ff; } .c1 { background: #ffe0c2; } .c2 { background: #d3f2d9; }
.c3 { background: #f5d3ee; } .c4 { background: #fff0a8; } .c5 { background: #cdeef3; }
.matrix td.rx { background: #d3f2d9; } .matrix td.tx { background: #d6e4ff; }
.matrix td.rx, .matrix td.tx { text-align: center; }
.note { color: #5a6478; }
</style>
</head>
<body>
)";

// Takes the raw name and escapes it itself, so callers pass names unescaped.
std::string Code(std::string_view name) { return "<code>" + Esc(name) + "</code>"; }

// The target is the kind, a hyphen and the name, the same id OpenEntry writes: kind "enum" and
// name "Mode" lead to "#enum-Mode". Change both together or the links go nowhere.
std::string Link(std::string_view kind, std::string_view name) {
  return "<a href=\"#" + std::string(kind) + "-" + Esc(name) + "\">" + Code(name) + "</a>";
}

// The class of a table cell by what it holds.
constexpr std::string_view kCellOpen[] = {"<td>", "<td class=\"n\">", "<td class=\"rx\">", "<td class=\"tx\">"};

// Holds no state, so nothing checks the order of calls: each opening method leaves an element open
// until its closing partner runs. Names and plain text are escaped on the way in by Code, Link,
// Text, FileName and OpenEntry; the block and table methods insert what they get as it is, so
// their arguments must already be markup.
class Html : public Markup {
 public:
  // The html:: prefix is needed: inside the class a bare Code would find this member and call
  // itself without end.
  std::string Code(std::string_view name) const override { return html::Code(name); }
  std::string Link(std::string_view kind, std::string_view name) const override { return html::Link(kind, name); }
  std::string Text(std::string_view text) const override { return Esc(text); }
  std::string FileName(std::string_view file) const override { return html::Code(file); }

  // Leaves the header element open, so that lines written before EndTop still belong to it.
  void Begin(std::string& out) const override {
    Append(out, kHead, "<header>\n<h1>Message catalogue</h1>\n");
  }
  void EndTop(std::string& out) const override { out += "</header>\n"; }
  void BeginMain(std::string& out) const override { out += "<main>\n"; }
  void End(std::string& out) const override { out += "</main>\n</body>\n</html>\n"; }

  // Neither the id nor the title is escaped here. Close must get the same element name, since
  // nothing remembers which one was opened.
  void Open(std::string& out, std::string_view element, std::string_view id, std::string_view title) const override {
    Append(out, "<", element, " id=\"", id, "\">\n<h2>", title, "</h2>\n");
  }
  void Close(std::string& out, std::string_view element) const override { Append(out, "</", element, ">\n"); }
  // Uses the id just as Open wrote it, without the kind prefix that Link puts before a name.
  std::string SectionLink(std::string_view id, std::string_view text) const override {
    std::string out = "<a href=\"#";
    Append(out, id, "\">", text, "</a>");
    return out;
  }
  // The section element carries the id.
  void Target(std::string&, std::string_view) const override {}
  // The kind in front keeps a message and a struct of the same name from sharing one id.
  void OpenEntry(std::string& out, std::string_view kind, std::string_view name) const override {
    Append(out, "<article id=\"", kind, "-", Esc(name), "\">\n<h3>", Esc(name), "</h3>\n");
  }
  void CloseEntry(std::string& out) const override { out += "</article>\n"; }

  void Paragraph(std::string& out, std::string_view text) const override { Append(out, "<p>", text, "</p>\n"); }
  void Note(std::string& out, std::string_view text) const override {
    Append(out, "<p class=\"note\">", text, "</p>\n");
  }
  // Terms and values are direct children of the list, in turn, because the stylesheet lays them
  // out as a grid of two columns.
  void Facts(std::string& out, const std::vector<std::pair<std::string, std::string>>& facts) const override {
    out += "<dl class=\"facts\">";
    for (const auto& [term, value] : facts) Append(out, "<dt>", term, "</dt><dd>", value, "</dd>");
    out += "</dl>\n";
  }
  void Picture(std::string& out, const MessageFacts& f) const override { WritePicture(out, f); }

  // An empty style gives a plain table; "fields", for example, selects the rule that stops the
  // first four columns from wrapping. The kinds of the headings are ignored, so they stay
  // left-aligned even above numbers.
  void BeginTable(std::string& out, std::string_view style, const std::vector<Cell>& headings) const override {
    out += style.empty() ? "<table>\n<tr>" : "<table class=\"" + std::string(style) + "\">\n<tr>";
    for (const Cell& h : headings) Append(out, "<th>", h.text, "</th>");
    out += "</tr>\n";
  }
  void Row(std::string& out, const std::vector<Cell>& cells) const override {
    out += "<tr>";
    // The kind is the index into kCellOpen, so the array must keep the order of CellKind: kNumber
    // is 1 and gets class n. A new kind needs an entry there, or this reads past the end.
    for (const Cell& c : cells) Append(out, kCellOpen[static_cast<int>(c.kind)], c.text, "</td>");
    out += "</tr>\n";
  }
  void EndTable(std::string& out) const override { out += "</table>\n"; }
};

}  // namespace
}  // namespace html

std::unique_ptr<Markup> HtmlMarkup() { return std::make_unique<html::Html>(); }

}  // namespace tavrel::codegen::doc
