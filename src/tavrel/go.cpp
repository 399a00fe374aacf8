// `tavrel go`: a Go package that reads and writes the messages' frames.
#include <memory>

#include "codegen/go/gonames.hpp"
#include "codegen/gocodec/codec.hpp"
#include "tavrel/document_commands.hpp"
#include "tavrel/documents.hpp"
#include "tavrel/phrases.hpp"
#include "tavrel/warnings.hpp"

namespace tavrel::cli {
namespace {

// Builds the command description that RunDocument runs and DocumentUsage prints. The package name
// lives in a shared string because both the option reader and the writer outlive this call, so a
// reference to a local would dangle.
DocumentCommand Go() {
  // Read by -package, used by the writer; a command is built per run.
  auto package = std::make_shared<std::string>("tavrel");
  util::FlagFunc readPackage = [package](std::string_view value) -> std::optional<std::string> {
    // Both tests come before the assignment, so a refused value leaves the earlier name in place.
    if (auto fault = codegen::go::CheckName(value)) {
      return Quoted(value) + " cannot be a Go package name: " + fault->what;
    }
    if (value == "_") return std::string("'_' cannot be a Go package name: it is the blank identifier");
    *package = value;
    return std::nullopt;
  };
  return {"go", "[-package NAME] [-network FILE] [-o FILE] FILE...",
          "Reads the definition files as tavrelgen does and writes one Go source file\n"
          "(gofmt's layout, standard library only) with a type per enum, struct and\n"
          "message, every field included, and the functions that read and write each\n"
          "message's frame byte for byte as the generated C does on a little-endian\n"
          "target: identifier constants, MarshalFrame, AppendFrame, UnmarshalFrame and\n"
          "Decode; with -network, a constant per node of its number (Node_NAME).\n"
          "Names that would not make Go, or would clash in it, are errors (status 1).",
          false,
          {{"package", "The Go package `NAME` of the file (default tavrel)", readPackage}},
          [package](const ast::Tavrel& schema, wire::NodeMap nodes, const std::vector<std::string>&, util::Sink& out) {
            // The name is read here, when the writer runs, and not when the command is built; that
            // is how a value stored by -package takes effect.
            codegen::gocodec::Options options{*package, {}};
            for (const wire::Node& node : nodes.nodes()) {
              // A node without a number has no value for its constant, so it is passed over.
              if (node.number) options.nodes.push_back({node.name, *node.number});
            }
            // The generator's findings come first and the identifier warnings follow them in the
            // returned list.
            codegen::Findings found = codegen::gocodec::Generate(schema, options, out);
            for (diag::Diagnostic& d : IdentifierWarnings(schema)) found.push_back(std::move(d));
            return found;
          }};
}

}  // namespace

// Calling Go() anew gives each run its own package string, so a name from one run does not carry
// into the next.
int RunGo(std::span<const std::string> args, Io& io) { return RunDocument(Go(), args, io); }
std::string GoUsage() { return DocumentUsage(Go()); }

}  // namespace tavrel::cli
