/*
 * Reads -node values into a list and later checks that list against the schema. ReadNode looks
 * only at the form of one value, because the definitions need not be loaded yet; CheckNodes then
 * looks up the names and collects what it finds instead of stopping at the first mistake.
 */
#include "tavrel/nodes.hpp"

#include <unordered_map>
#include <unordered_set>

#include "diag/suggest.hpp"
#include "tavrel/phrases.hpp"
#include "tavrel/warning_kinds.hpp"
#include "util/list.hpp"

namespace tavrel::cli {

std::optional<std::string> ReadNode(std::string_view value, std::vector<wire::Node>& nodes) {
  const std::size_t eq = value.find('=');
  // `gw=A,B` gives node gw with A and B; `=A` is refused because the node has no name.
  if (eq == std::string_view::npos || eq == 0) return "want NAME=MESSAGE,MESSAGE,...";
  wire::Node node{std::string(value.substr(0, eq)), util::SplitList(value.substr(eq + 1))};
  // The list is checked before the node is added, so a refused value leaves `nodes` as it was.
  for (const std::string& m : node.receives) {
    if (m.empty()) return "the list holds an empty name (two commas in a row, or a comma at its start or end)";
  }
  nodes.push_back(std::move(node));
  return std::nullopt;
}

std::vector<diag::Diagnostic> CheckNodes(const std::vector<wire::Node>& nodes, const ast::Tavrel& schema) {
  std::unordered_map<std::string_view, const ast::Message*> messages;
  for (const ast::Message& m : schema.Messages) messages.emplace(m.Name, &m);
  std::vector<std::string_view> names;  // of every message, for suggestions
  std::vector<diag::Diagnostic> found;
  std::unordered_set<std::string_view> seen;
  for (const wire::Node& node : nodes) {
    const std::string shown = "-node " + Quoted(node.name);
    // A repeated node is reported, and its message list is still checked below.
    if (!seen.insert(node.name).second) {
      found.push_back({diag::Severity::kError, std::nullopt, shown + " is given twice", {}});
    }
    // Begun afresh for each node: several nodes may receive the same message, but one list should
    // name it once.
    std::unordered_set<std::string_view> listed;
    for (const std::string& name : node.receives) {
      if (const auto m = messages.find(name); m != messages.end()) {
        if (!listed.insert(name).second) {
          found.push_back(Warning(WarningId::kRepeatedNodeMessage, std::nullopt,
                                  shown + " names " + Quoted(name) + " twice",
                                  {diag::Note(m->second->NameAt, Quoted(name) + " is defined here")}));
        }
        continue;
      }
      diag::Diagnostic d{diag::Severity::kError, std::nullopt, shown + " names " + Quoted(name) + ", which is no message", {}};
      // Filled at the first unknown name, so a correct command line does not pay for it.
      if (names.empty()) {
        for (const ast::Message& m : schema.Messages) names.push_back(m.Name);
      }
      if (auto near = diag::Nearest(name, names)) {
        d.text += "; did you mean " + Quoted(*near) + "?";
        // The lookup cannot fail, since each suggested name comes from the same messages that
        // filled the map.
        d.notes.push_back(diag::Note(messages.at(*near)->NameAt, Quoted(*near) + " is defined here"));
      }
      found.push_back(std::move(d));
    }
  }
  return found;
}

}  // namespace tavrel::cli
