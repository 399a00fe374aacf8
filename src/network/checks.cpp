/*
 * Compares the nodes of a network with the messages of a schema and collects errors and warnings
 * without stopping at the first. One pass over the nodes checks names and numbers, resolves each
 * listed message to its index in schema.Messages through Known, and marks it in sent_ or
 * received_. Those findings are sorted by place; only then are the marks read for the warnings
 * about messages no node sends or receives. WireNodes is a separate step that copies the nodes
 * into the form the bus documents use.
 */
#include "network/checks.hpp"

#include <algorithm>
#include <map>
#include <string>
#include <unordered_map>

#include "diag/suggest.hpp"
#include "wire/identifier.hpp"
#include "wire/message.hpp"

namespace tavrel::network {
namespace {

using diag::Diagnostic;
using diag::Note;
using diag::Severity;

// Looking for '-' and '/' is enough for a name from the network lexer: its name tokens start with
// a letter or _ and otherwise hold only letters, digits and these two.
bool CName(std::string_view name) {
  return !name.empty() && name.find_first_of("-/") == std::string_view::npos;
}

class Checker {
 public:
  Checker(const Network& net, const ast::Tavrel& schema) : net_(net), schema_(schema) {
    // The keys are views of the schema's own strings, so the schema must outlive the checker.
    // Should a name occur twice, emplace keeps the first index.
    for (std::size_t i = 0; i < schema.Messages.size(); ++i) byName_.emplace(schema.Messages[i].Name, i);
  }

  std::vector<Finding> Run() {
    std::unordered_map<std::string_view, const Node*> names;
    std::map<int64_t, const Node*> numbers;
    // Per message, the first node sending it and where.
    std::vector<const MessageRef*> firstSend(schema_.Messages.size(), nullptr);
    std::vector<const Node*> firstSender(schema_.Messages.size(), nullptr);
    sent_.assign(schema_.Messages.size(), false);
    received_.assign(schema_.Messages.size(), false);
    for (const Node& node : net_.nodes) {
      if (!CName(node.name)) Error(node.nameAt, "node name " + Quoted(node.name) + " is no C name: it holds '" +
                                                   node.name[node.name.find_first_of("-/")] + "'");
      if (auto [first, added] = names.emplace(node.name, &node); !added) {
        Error(node.nameAt, "node " + Quoted(node.name) + " is declared twice",
              {Note(first->second->nameAt, "the first declaration is here")});
      }
      // Numbers are compared by value, so 3 and 03 clash. One that is out of range, including a
      // saturated one, is reported here and never entered in `numbers`, so two nodes numbered 99
      // get two range errors and no duplicate error.
      if (node.number > wire::kSourceBits) {
        Error(node.numberAt, "node number " + node.numberText + " of " + Quoted(node.name) +
                                 " is outside 0 to 15 (the four low bits of a sourced identifier)");
      } else if (auto [first, added] = numbers.emplace(node.number, &node); !added) {
        Error(node.numberAt, "node " + Quoted(node.name) + " has number " + std::to_string(node.number) +
                                 ", which node " + Quoted(first->second->name) + " has already",
              {Note(first->second->numberAt, Quoted(first->second->name) + " has it here")});
      }
      // Where the node receives and sends each message first.
      std::unordered_map<std::size_t, const MessageRef*> receives, sends;
      // The receive lists go first, whatever their order in the file, so that the loop over the
      // sends can look up everything the node receives.
      for (const MessageRef& ref : node.receives) {
        if (auto m = Known(node, ref, "receives")) {
          received_[*m] = true;
          if (auto [first, added] = receives.emplace(*m, &ref); !added) Repeated(node, ref, "receives", *first->second);
        }
      }
      for (const MessageRef& ref : node.sends) {
        auto m = Known(node, ref, "sends");
        if (!m) continue;
        sent_[*m] = true;
        // A repeated send gets its warning and goes no further. Without the `continue` the node
        // would find itself in firstSender and be reported as colliding with itself.
        if (auto [first, added] = sends.emplace(*m, &ref); !added) {
          Repeated(node, ref, "sends", *first->second);
          continue;
        }
        if (auto r = receives.find(*m); r != receives.end()) {
          // The error goes to whichever entry is written later and the note to the earlier one:
          // with the receive at offset 40 and the send at 90, the error is at 90.
          const bool sendLater = ref.at.offset > r->second->at.offset;
          Error(sendLater ? ref.at : r->second->at, "node " + Quoted(node.name) + " both sends and receives " +
                                                        Quoted(ref.name),
                {Note(sendLater ? r->second->at : ref.at, sendLater ? "it receives it here" : "it sends it here")});
        }
        const ast::Message& message = schema_.Messages[*m];
        // The first sender is kept for the whole network, so a second and a third sender of an
        // unsourced message are each reported against that same first one. Sourced messages may
        // have several senders.
        if (firstSend[*m] == nullptr) {
          firstSend[*m] = &ref;
          firstSender[*m] = &node;
        } else if (!message.NodeIDinMessageID) {
          Error(ref.at,
                "nodes " + Quoted(firstSender[*m]->name) + " and " + Quoted(node.name) + " both send " +
                    Quoted(ref.name) + ", which is not sourced: both would send identifier " +
                    wire::LowerHexId(message.MessageID) + ", a bus collision",
                {Note(firstSend[*m]->at, Quoted(firstSender[*m]->name) + " sends it here"),
                 Note(message.NameAt, Quoted(ref.name) +
                                          " is defined here; a sourced identifier (ending in s) gives each sender its own")});
        }
      }
    }
    // Receives were checked before sends, so the findings are not yet in file order. The sort must
    // come before the loop below, whose warnings lie in the definitions and have to stay last, in
    // definition order.
    std::stable_sort(out_.begin(), out_.end(), [](const Finding& a, const Finding& b) {
      return a.diagnostic.at->offset < b.diagnostic.at->offset;
    });
    for (std::size_t i = 0; i < schema_.Messages.size(); ++i) {
      const ast::Message& m = schema_.Messages[i];
      if (!sent_[i]) Warn(m.NameAt, "message " + Quoted(m.Name) + " is sent by no node of the network", kUnsentWarning);
      if (!received_[i]) {
        Warn(m.NameAt, "message " + Quoted(m.Name) + " is received by no node of the network", kUnreceivedWarning);
      }
    }
    // A member is not moved by a plain return. The move gives the findings away, so a Checker is
    // good for one Run.
    return std::move(out_);
  }

 private:
  void Error(util::Span at, std::string text, std::vector<Diagnostic> notes = {}) {
    out_.push_back({{Severity::kError, at, std::move(text), std::move(notes)}, {}});
  }
  void Warn(util::Span at, std::string text, std::string_view name, std::vector<Diagnostic> notes = {}) {
    out_.push_back({{Severity::kWarning, at, std::move(text), std::move(notes), name}, name});
  }

  // A message a node's lists of one kind name again: harmless to the
  // documents, but a sign of a list edited in two places.
  void Repeated(const Node& node, const MessageRef& ref, std::string_view verb, const MessageRef& first) {
    Warn(ref.at, "node " + Quoted(node.name) + " " + std::string(verb) + " " + Quoted(ref.name) + " twice",
         kRepeatedWarning, {Note(first.at, "the first time is here")});
  }

  // The message `ref` names, or none after an error with the nearest name.
  std::optional<std::size_t> Known(const Node& node, const MessageRef& ref, std::string_view verb) {
    if (auto it = byName_.find(ref.name); it != byName_.end()) return it->second;
    Diagnostic d{Severity::kError, ref.at,
                 "node " + Quoted(node.name) + " " + std::string(verb) + " " + Quoted(ref.name) + ", which is no message",
                 {}};
    // The candidates are gathered at the first unknown name and kept for later ones; a network
    // whose names are all known never builds the list.
    if (names_.empty()) {
      for (const ast::Message& m : schema_.Messages) names_.push_back(m.Name);
      // A misspelt list keyword reads as a message name in the list before it.
      names_.insert(names_.end(), {"receive", "send"});
    }
    // A struct or enum of exactly this name explains the mistake better than a similar spelling,
    // so no suggestion is sought then.
    if (schema_.Structs.Find(ref.name)) {
      d.text += " (" + Quoted(ref.name) + " is a struct)";
    } else if (schema_.Enums.Find(ref.name)) {
      d.text += " (" + Quoted(ref.name) + " is an enum)";
    } else if (auto near = diag::Nearest(ref.name, names_)) {
      // The nearest name may be a list keyword instead of a message. For "recieve" read as a
      // message, the lookup fails unless a message is called "receive", and the text then suggests
      // starting a list.
      if (auto it = byName_.find(*near); it != byName_.end()) {
        d.text += "; did you mean " + Quoted(*near) + "?";
        d.notes.push_back(Note(schema_.Messages[it->second].NameAt, Quoted(*near) + " is defined here"));
        // The error already points at the message meant: a warning that it
        // is sent (or received) by no node would only say it again.
        (verb == "sends" ? sent_ : received_)[it->second] = true;
      } else {
        d.text += "; did you mean " + Quoted(*near) + ", to start a list of what it " + std::string(*near) + "s?";
      }
    }
    // The caller gets no index and skips the entry, so an unknown name leads to this one error and
    // to no follow-up checks.
    out_.push_back({std::move(d), {}});
    return std::nullopt;
  }

  const Network& net_;
  const ast::Tavrel& schema_;
  std::unordered_map<std::string_view, std::size_t> byName_;
  std::vector<std::string_view> names_;  // of every message and the list keywords, for suggestions
  // Indexed like schema_.Messages; Run sizes both before Known may write to them.
  std::vector<bool> sent_, received_;
  std::vector<Finding> out_;
};

}  // namespace

std::vector<Finding> Check(const Network& net, const ast::Tavrel& schema) { return Checker(net, schema).Run(); }

std::vector<wire::Node> WireNodes(const Network& net) {
  std::vector<wire::Node> out;
  for (const Node& node : net.nodes) {
    // `sends` is set to an empty vector here because the loop below dereferences it; a node that
    // sends nothing thus has an empty list. The cast relies on the number having passed Check, and
    // entries repeated in a list are copied as they are, since Check only warns of them.
    wire::Node w{node.name, {}, std::vector<std::string>{}, static_cast<int>(node.number)};
    for (const MessageRef& ref : node.receives) w.receives.push_back(ref.name);
    for (const MessageRef& ref : node.sends) w.sends->push_back(ref.name);
    out.push_back(std::move(w));
  }
  return out;
}

}  // namespace tavrel::network
