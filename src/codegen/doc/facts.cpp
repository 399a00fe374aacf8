/*
 * Gathers what the documentation says about messages, nodes and enums as ready-made text, so that
 * the wording is decided in one place. Facts makes one record per message, in schema order,
 * joining its wire layout with its identifiers, route, senders and receivers. The small functions
 * around it word single values, and those taking a node map change their phrasing with whether the
 * nodes' traffic was declared.
 */
#include "codegen/doc/facts.hpp"

#include "wire/enumvalue.hpp"
#include "wire/message.hpp"

namespace tavrel::codegen::doc {

namespace {

// "left bus only (LEFT)"; untagged, every bus.
std::string Route(wire::Route route) {
  // kEveryBus stands for the untagged case and is no row of the route table, so it is kept away
  // from wire::Row.
  if (route != wire::Route::kEveryBus) {
    const wire::RouteRow& row = wire::Row(route);
    return std::string(row.bus) + " bus only (" + std::string(row.tag) + ")";
  }
  return wire::kRouteTags.size() == 2 ? "both buses" : "every bus";
}

std::string Plural(std::size_t n, const std::string& word) {
  return std::to_string(n) + " " + word + (n == 1 ? "" : "s");
}

}  // namespace

std::string Bytes(int64_t n) { return std::to_string(n) + (n == 1 ? " byte" : " bytes"); }

std::string Joined(const std::vector<std::string>& items) {
  std::string out;
  for (const std::string& item : items) {
    if (!out.empty()) out += ", ";
    out += item;
  }
  return out;
}

std::string InlineValues(const ast::EnumType& e) {
  // Empty both for an enum with too many values and for one with none. Values appear as the schema
  // spells them, whereas WireText gives the decimal number.
  if (e.Elements.size() > kInlineValues) return {};
  std::string out;
  for (const ast::EnumValue& v : e.Elements) {
    if (!out.empty()) out += ", ";
    out += v.Name + "=" + v.Value;
  }
  return out;
}

std::string WireText(const ast::EnumValue& v, wire::BaseKind carrier) {
  auto n = wire::WireValue(v.Value, carrier);
  return n ? n->Decimal() : "not a number";
}

std::string Counts(const ast::Tavrel& schema) {
  return Plural(schema.Messages.size(), "message") + ", " + Plural(schema.Structs.InOrder().size(), "struct") +
         ", " + Plural(schema.Enums.InOrder().size(), "enum");
}

std::string_view SentBy(const wire::NodeMap& nodes) { return nodes.declared() ? "Sent by" : "May be sent by"; }

std::string_view MatrixIntro(const wire::NodeMap& nodes) {
  return nodes.declared() ? "What each node sends and receives, as the network file declares it."
                          : "Each node receives the messages of its list and may send every other one.";
}

std::string_view MatrixCell(const wire::NodeMap& nodes, std::size_t node, std::size_t message) {
  // Receiving is asked first, so a node that does both shows "receives".
  return nodes.Receives(node, message) ? "receives" : nodes.Sends(node, message) ? "sends" : "";
}

std::vector<MessageFacts> Facts(const ast::Tavrel& schema, const wire::NodeMap& nodes) {
  std::vector<MessageFacts> out;
  out.reserve(schema.Messages.size());
  for (std::size_t i = 0; i < schema.Messages.size(); ++i) {
    const ast::Message& m = schema.Messages[i];
    const wire::MessageWire w = wire::WireOf(m);
    // The record points into the schema, which must outlive it. The five empty members are the two
    // identifier texts, route, receivers and senders, filled in below.
    MessageFacts f{&m, wire::Scalars(m), w.frame.payload, w.frame.length, w.frame.dlc, {}, {}, {}, {}, {}};
    if (w.ids.sourced) {
      f.identifier = wire::HexId(w.ids.first) + "-" + wire::HexId(w.ids.last());
      // With sixteen sources the range reads 0-15, as node numbers start at zero.
      f.identifierLong = wire::HexId(w.ids.first) + " + the sending node's number 0-" +
                         std::to_string(wire::kSources - 1) + " (" + f.identifier + ")";
    } else {
      f.identifier = wire::HexId(w.ids.first);
      f.identifierLong = f.identifier;
    }
    // tavrelgen accepts identifiers past 29 bits; no bus carries them.
    if (!w.ids.fits29()) {
      f.identifierLong += ", not a CAN identifier (beyond 29 bits)";
    } else {
      f.identifierLong += w.ids.extended() ? ", extended" : ", standard";
    }
    f.route = Route(w.route);
    // The node map knows a message by its index in schema.Messages, so i must stay that index.
    for (std::size_t n = 0; n < nodes.nodes().size(); ++n) {
      if (nodes.Receives(n, i)) f.receivers.push_back(nodes.nodes()[n].name);
      if (nodes.Sends(n, i)) f.senders.push_back(nodes.nodes()[n].name);
    }
    out.push_back(std::move(f));
  }
  return out;
}

}  // namespace tavrel::codegen::doc
