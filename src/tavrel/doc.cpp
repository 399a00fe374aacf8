// `tavrel doc`: the message catalogue, as Markdown or one HTML page.
#include "codegen/doc/generator.hpp"
#include "tavrel/document_commands.hpp"
#include "tavrel/documents.hpp"
#include "tavrel/warnings.hpp"

namespace tavrel::cli {
namespace {

// `format` receives the -format value as it is read.
DocumentCommand Doc(codegen::doc::Format& format) {
  // Both functions below hold `format` by reference: the option sets it during parsing and the
  // writer reads it afterwards. The caller's variable must therefore live as long as the returned
  // command.
  return {"doc", "[-format md|html] [-node NAME=MSG,MSG,...]... [-network FILE] [-o FILE] FILE...",
          "Reads the definition files as tavrelgen does and writes a catalogue of the\n"
          "messages: identifiers, sizes, frames, routes, byte layouts, structs and\n"
          "enums; with -node or -network, who sends and receives what, and with\n"
          "-network a node matrix. As Markdown, or as one\n"
          "self-contained HTML page that also draws each layout.",
          true,
          {{"format", "The catalogue's `FORMAT`: md (Markdown, the default) or html (one self-contained page)",
            [&format](std::string_view value) -> std::optional<std::string> {
              if (value == "md") {
                format = codegen::doc::Format::kMarkdown;
              } else if (value == "html") {
                format = codegen::doc::Format::kHtml;
              } else {
                // The returned text is the parser's error message; `format` keeps its value.
                return "want md or html";
              }
              return std::nullopt;
            }}},
          [&format](const ast::Tavrel& schema, wire::NodeMap nodes, const std::vector<std::string>& sources,
                    util::Sink& out) {
            codegen::doc::Generate(schema, {format, std::move(nodes), sources}, out);
            // The warnings come back after the document is generated, but RunDocument holds the
            // text until it has applied the -W options, so one raised to an error still prevents
            // output.
            return IdentifierWarnings(schema);
          }};
}

}  // namespace

int RunDoc(std::span<const std::string> args, Io& io) {
  // Holds the default when -format is absent, and is declared here so that it outlives the run.
  codegen::doc::Format format = codegen::doc::Format::kMarkdown;
  return RunDocument(Doc(format), args, io);
}

std::string DocUsage() {
  // The usage text needs a variable to bind to, though nothing sets it.
  codegen::doc::Format format = codegen::doc::Format::kMarkdown;
  return DocumentUsage(Doc(format));
}

}  // namespace tavrel::cli
