/*
 * Runs any document command through one sequence: parse the options, load the definitions, check
 * the nodes, let the command write into memory, and only then put out the text. Findings gather in
 * one list along the way, and an error among them stops the steps that follow. The -W options are
 * applied before each such test, so a warning made an error counts as one. Failures thrown by the
 * steps become findings too, so everything is rendered in one place at the end and decides the
 * exit status.
 */
#include "tavrel/documents.hpp"

#include "diag/render.hpp"
#include "io/outputs.hpp"
#include "io/replace.hpp"
#include "tavrel/command_line.hpp"
#include "tavrel/loader.hpp"
#include "tavrel/network_file.hpp"
#include "tavrel/nodes.hpp"
#include "tavrel/warning_options.hpp"
#include "util/failure.hpp"

namespace tavrel::cli {
namespace {

struct Request {
  std::string output;  // -o; empty for standard output
  std::vector<wire::Node> nodes;
  std::string network;  // -network; empty for none
  WarningOptions warnings;
};

// The flags point into `request`, which must outlive the returned set. The command's own options
// come first, and -node is offered only to commands that take nodes, while -network is offered to
// all.
util::FlagSet Flags(const DocumentCommand& command, Request& request) {
  std::vector<util::Flag> flags = command.ownFlags;
  for (util::Flag& f : request.warnings.Flags()) flags.push_back(std::move(f));
  flags.push_back({"o", "Write to `FILE` instead of standard output; the file is replaced only once complete",
                   &request.output});
  if (command.takesNodes) {
    flags.push_back({"node",
                     "A node and the messages it receives (its tavrelgen -receive list), as `NAME=MSG,MSG,...`; "
                     "repeat it for every node",
                     [&request](std::string_view value) { return ReadNode(value, request.nodes); }});
  }
  flags.push_back({"network",
                   command.takesNodes
                       ? "The network `FILE`: the nodes, their numbers and what each sends and receives; instead of -node"
                       : "The network `FILE`: the nodes, their numbers and what each sends and receives",
                   &request.network});
  std::string head = "Usage: tavrel " + std::string(command.name) + " " + std::string(command.synopsis) + "\n\n" +
                     std::string(command.about) + "\n\nOptions:\n";
  return util::FlagSet(std::move(head), std::move(flags));
}

diag::Diagnostic Unplaced(std::string text) { return {diag::Severity::kError, std::nullopt, std::move(text), {}}; }

bool AnyError(const std::vector<diag::Diagnostic>& found) {
  for (const diag::Diagnostic& d : found) {
    if (d.severity == diag::Severity::kError) return true;
  }
  return false;
}

}  // namespace

std::string DocumentUsage(const DocumentCommand& command) {
  Request request;
  return Flags(command, request).Usage();
}

int RunDocument(const DocumentCommand& command, std::span<const std::string> args, Io& io) {
  const std::string origin = "tavrel " + std::string(command.name);
  Request request;
  util::FlagOutcome flags = Flags(command, request).Parse(args);
  if (auto status = EndedByOptions(flags, origin, io)) return *status;
  if (flags.args.empty()) {
    io.err.Write(origin + ": no input files\n" + DocumentUsage(command));
    return 2;
  }
  const std::vector<std::string>& files = flags.args;
  // Both options fill the same node list, and the network file's nodes would replace those given
  // by -node.
  if (!request.nodes.empty() && !request.network.empty()) {
    io.err.Write(origin + ": " + kNodeAndNetwork + "\n" + DocumentUsage(command));
    return 2;
  }

  std::vector<diag::Diagnostic> found;
  Loaded loaded;
  std::unique_ptr<diag::SourceMap> joined;  // the definitions and the network file
  try {
    // Before anything is read, as tavrelgen does.
    if (!request.output.empty()) io::RefuseInputsAsOutputs({request.output}, files);
    loaded = Load(files);
    found = std::move(loaded.errors);
    ExplainUnopenedFile(found, files);
    if (loaded.schema) {
      found = CheckNodes(request.nodes, *loaded.schema);
      if (!request.network.empty()) {
        NetworkRead net = ReadNetwork(request.network, *loaded.map, *loaded.schema);
        for (network::Finding& f : net.found) found.push_back(std::move(f.diagnostic));
        // Findings about the network file have positions beyond the definitions, so they need the
        // map that covers both. It is kept outside the try block for the rendering at the end.
        if (net.map) joined = std::move(net.map);
        request.nodes = std::move(net.nodes);
      }
      request.warnings.Apply(found);
    }
    if (loaded.schema && !AnyError(found)) {
      // Collects the document in memory, so an error the writer returns leaves standard output and
      // the target file untouched.
      util::StringSink text;
      for (diag::Diagnostic& d :
           command.write(*loaded.schema, wire::NodeMap(*loaded.schema, std::move(request.nodes)), files, text)) {
        found.push_back(std::move(d));
      }
      // Applied again because the writer has just added findings; -Werror can still hold the
      // document back here.
      request.warnings.Apply(found);
      if (!AnyError(found)) {
        if (request.output.empty()) {
          io.out.Write(text.str());
        } else {
          io::ReplaceFile(request.output, text.str());
        }
      }
    }
  } catch (const util::Failure& failure) {
    // Findings gathered before the failure are kept and reported with it. The new one is an error,
    // which makes the status 1.
    found.push_back(Unplaced(failure.what()));
  }

  std::string report;
  // If the output was refused before loading, there is no map yet; that finding has no position to
  // look up.
  for (const diag::Diagnostic& d : found) report += diag::Render(d, joined ? joined.get() : loaded.map.get(), origin);
  io.err.Write(report);
  return AnyError(found) ? 1 : 0;
}

}  // namespace tavrel::cli
