// `tavrel json`: the schema as JSON for scripts.
#include "codegen/json/generator.hpp"
#include "tavrel/document_commands.hpp"
#include "tavrel/documents.hpp"
#include "tavrel/warnings.hpp"

namespace tavrel::cli {
namespace {

// Describes the command for RunDocument and DocumentUsage; the empty braces mean that it adds no
// options of its own.
DocumentCommand Json() {
  return {"json", "[-network FILE] [-o FILE] FILE...",
          "Reads the definition files as tavrelgen does and writes the messages,\n"
          "structs and enums as JSON, in definition order, as described by the JSON\n"
          "Schema docs/schema/tavrel.schema.json. With -network, the nodes too.",
          false,
          {},
          [](const ast::Tavrel& schema, wire::NodeMap nodes, const std::vector<std::string>& sources,
             util::Sink& out) {
            // `nodes` arrives by value and is moved into the generator's options, so it must not
            // be read after this call.
            codegen::json::Generate(schema, {sources, std::move(nodes)}, out);
            // The findings of this command are the identifier warnings alone, returned after the
            // JSON has been written.
            return IdentifierWarnings(schema);
          }};
}

}  // namespace

int RunJson(std::span<const std::string> args, Io& io) { return RunDocument(Json(), args, io); }
std::string JsonUsage() { return DocumentUsage(Json()); }

}  // namespace tavrel::cli
