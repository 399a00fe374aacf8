// The catalogue as one self-contained HTML page: inline CSS, no script, and
// a content security policy that lets the page load nothing at all, so that
// it reads the same from a mail attachment as from a build server. Every
// name goes through Esc.
#include <string_view>

#include "codegen/doc/facts.hpp"
#include "codegen/doc/formats.hpp"
#include "codegen/doc/escape.hpp"
#include "codegen/doc/picture.hpp"
#include "util/append.hpp"

namespace tavrel::codegen::doc {

namespace html {
namespace {

using util::Append;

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

std::string Code(std::string_view name) { return "<code>" + Esc(name) + "</code>"; }

std::string Link(std::string_view kind, std::string_view name) {
  return "<a href=\"#" + std::string(kind) + "-" + Esc(name) + "\">" + Code(name) + "</a>";
}

std::string Cell(std::string_view text, bool number = false) {
  return std::string(number ? "<td class=\"n\">" : "<td>") + std::string(text) + "</td>";
}

void WriteMessage(std::string& out, const MessageFacts& f, const wire::NodeMap& nodes) {
  const bool withNodes = !nodes.empty();
  const ast::Message& m = *f.message;
  Append(out, "<article id=\"message-", Esc(m.Name), "\">\n<h3>", Esc(m.Name), "</h3>\n<dl class=\"facts\">",
         "<dt>Identifier</dt><dd>", f.identifierLong, "</dd><dt>Payload</dt><dd>", Bytes(f.size), " in a frame of ",
         Bytes(f.frameLength), " (DLC ", std::to_string(f.dlc),
         ")</dd><dt>Route</dt><dd>", f.route, "</dd>");
  if (withNodes) {
    auto names = [](const std::vector<std::string>& nodes) {
      std::vector<std::string> codes;
      for (const std::string& n : nodes) codes.push_back(Code(n));
      return codes.empty() ? std::string("no node") : Joined(codes);
    };
    Append(out, "<dt>", SentBy(nodes), "</dt><dd>", names(f.senders), "</dd><dt>Received by</dt><dd>", names(f.receivers),
           "</dd>");
  }
  out += "</dl>\n";
  if (f.scalars.empty()) {
    out += "<p class=\"note\">No bytes on the wire.</p>\n</article>\n";
    return;
  }
  WritePicture(out, f);
  out += "<table class=\"fields\">\n<tr><th>Offset</th><th>Size</th><th>Field</th><th>Type</th><th>Values</th></tr>\n";
  for (const wire::Scalar& s : f.scalars) {
    const ScalarCells cells = CellsOf(s, Link, Esc);
    Append(out, "<tr>", Cell(std::to_string(s.offset), true), Cell(std::to_string(s.size()), true),
           Cell(Code(s.path)), Cell(cells.type), Cell(cells.values), "</tr>\n");
  }
  out += "</table>\n</article>\n";
}

void WriteStruct(std::string& out, const ast::StructType& s) {
  Append(out, "<article id=\"struct-", Esc(s.Name()), "\">\n<h3>", Esc(s.Name()), "</h3>\n<p>",
         Bytes(s.Size()), ".</p>\n<table>\n<tr><th>Offset</th><th>Size</th><th>Member</th><th>Type</th></tr>\n");
  for (const auto& [member, offset] : wire::Members(s)) {
    Append(out, "<tr>", Cell(std::to_string(offset), true), Cell(std::to_string(member->Size()), true),
           Cell(Code(member->Name())), Cell(member->Kind()), "</tr>\n");
  }
  out += "</table>\n</article>\n";
}

void WriteEnum(std::string& out, const ast::EnumType& e) {
  Append(out, "<article id=\"enum-", Esc(e.Name()), "\">\n<h3>", Esc(e.Name()), "</h3>\n<p>Carried as ", e.Kind(),
         " (", std::to_string(e.Size()), e.Size() == 1 ? " byte" : " bytes",
         ").</p>\n<table>\n<tr><th>Name</th><th>Value</th><th>On the wire</th></tr>\n");
  for (const ast::EnumValue& v : e.Elements) {
    Append(out, "<tr>", Cell(Code(v.Name)), Cell(Esc(v.Value)), Cell(WireText(v, e.ValidType), true), "</tr>\n");
  }
  out += "</table>\n</article>\n";
}

}  // namespace
}  // namespace html

void WriteHtml(const ast::Tavrel& schema, const Options& options, util::Sink& sink) {
  using namespace html;
  const std::vector<MessageFacts> facts = Facts(schema, options.nodes);
  const bool withNodes = !options.nodes.empty();
  std::string out(kHead);
  out += "<header>\n<h1>Message catalogue</h1>\n<p>Generated by tavrel";
  for (std::size_t i = 0; i < options.sources.size(); ++i) {
    Append(out, i == 0 ? " from " : ", ", Code(options.sources[i]));
  }
  Append(out, ". Do not edit.</p>\n<p>", Counts(schema));
  if (withNodes) {
    std::vector<std::string> names;
    for (const wire::Node& n : options.nodes.nodes()) names.push_back(Code(n.name));
    Append(out, "; nodes ", Joined(names));
  }
  out += ".</p>\n</header>\n<nav id=\"index\">\n<h2>Index</h2>\n";
  if (!facts.empty()) {
    out += "<table>\n<tr><th>Message</th><th>Identifier</th><th>Payload</th><th>Frame</th><th>DLC</th><th>Route</th></tr>\n";
    for (const MessageFacts& f : facts) {
      Append(out, "<tr>", Cell(Link("message", f.message->Name)), Cell(f.identifier),
             Cell(std::to_string(f.size), true), Cell(std::to_string(f.frameLength), true),
             Cell(std::to_string(f.dlc), true), Cell(f.route), "</tr>\n");
    }
    out += "</table>\n";
  }
  std::vector<std::string> structs, enums;
  for (const auto& d : schema.Structs.InOrder()) structs.push_back(Link("struct", d->Name()));
  for (const auto& d : schema.Enums.InOrder()) enums.push_back(Link("enum", d->Name()));
  if (!structs.empty()) Append(out, "<p>Structs: ", Joined(structs), ".</p>\n");
  if (!enums.empty()) Append(out, "<p>Enums: ", Joined(enums), ".</p>\n");
  if (withNodes) out += "<p>Nodes: <a href=\"#nodes\">the node matrix</a>.</p>\n";
  out += "</nav>\n<main>\n";

  if (!facts.empty()) out += "<section id=\"messages\">\n<h2>Messages</h2>\n";
  for (const MessageFacts& f : facts) {
    WriteMessage(out, f, options.nodes);
    util::Spill(out, sink);
  }
  if (!facts.empty()) out += "</section>\n";
  if (!schema.Structs.InOrder().empty()) out += "<section id=\"structs\">\n<h2>Structs</h2>\n";
  for (const auto& s : schema.Structs.InOrder()) {
    WriteStruct(out, *s);
    util::Spill(out, sink);
  }
  if (!schema.Structs.InOrder().empty()) out += "</section>\n";
  if (!schema.Enums.InOrder().empty()) out += "<section id=\"enums\">\n<h2>Enums</h2>\n";
  for (const auto& e : schema.Enums.InOrder()) {
    WriteEnum(out, *e);
    util::Spill(out, sink);
  }
  if (!schema.Enums.InOrder().empty()) out += "</section>\n";

  if (withNodes) {
    Append(out, "<section id=\"nodes\">\n<h2>Nodes</h2>\n<p>", MatrixIntro(options.nodes),
           "</p>\n<table class=\"matrix\">\n<tr><th>Message</th>");
    for (const wire::Node& n : options.nodes.nodes()) {
      Append(out, "<th>", NodeTitle(n, [](const std::string& name) { return Code(name); }), "</th>");
    }
    out += "</tr>\n";
    for (std::size_t i = 0; i < facts.size(); ++i) {
      Append(out, "<tr>", Cell(Link("message", facts[i].message->Name)));
      for (std::size_t n = 0; n < options.nodes.nodes().size(); ++n) {
        const std::string_view cell = MatrixCell(options.nodes, n, i);
        out += cell == "receives" ? "<td class=\"rx\">receives</td>" : cell == "sends" ? "<td class=\"tx\">sends</td>" : "<td></td>";
      }
      out += "</tr>\n";
      util::Spill(out, sink);
    }
    out += "</table>\n</section>\n";
  }
  out += "</main>\n</body>\n</html>\n";
  sink.Write(out);
}

}  // namespace tavrel::codegen::doc
