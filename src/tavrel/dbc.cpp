// `tavrel dbc`: the messages as a DBC file for bus tools.
#include "codegen/dbc/generator.hpp"
#include "tavrel/document_commands.hpp"
#include "tavrel/documents.hpp"
#include "tavrel/warning_kinds.hpp"

namespace tavrel::cli {
namespace {

// Describes the command to RunDocument, which does the parsing, loading and writing. The empty
// braces mean it adds no options of its own to the shared ones.
DocumentCommand Dbc() {
  return {"dbc", "[-o FILE] [-node NAME=MSG,MSG,...]... [-network FILE] FILE...",
          "Reads the definition files as tavrelgen does and writes a DBC file of the\n"
          "messages for CAN FD bus tools: one BO_ per frame, one SG_ per scalar in the\n"
          "layout of the generated C on a little-endian target, VAL_ tables of enums.\n"
          "Names a DBC file cannot hold are errors (status 1); names past 32 characters\n"
          "are warned about.",
          true,
          {},
          [](const ast::Tavrel& schema, wire::NodeMap nodes, const std::vector<std::string>& sources,
             util::Sink& out) {
            codegen::Findings found = codegen::dbc::Generate(schema, {std::move(nodes), sources}, out);
            for (diag::Diagnostic& d : found) {  // the generator warns only about long names
              // The generator leaves its warnings unnamed. The name has to be set before the
              // findings go back, because RunDocument applies the -W options to them next. Errors
              // stay unnamed.
              if (d.severity == diag::Severity::kWarning) d.warning = Kind(WarningId::kDbcLongName).name;
            }
            return found;
          }};
}

}  // namespace

// Running and usage build the description from the same function, so the options listed are the
// options accepted.
int RunDbc(std::span<const std::string> args, Io& io) { return RunDocument(Dbc(), args, io); }
std::string DbcUsage() { return DocumentUsage(Dbc()); }

}  // namespace tavrel::cli
