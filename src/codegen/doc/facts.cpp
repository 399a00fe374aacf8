#include "codegen/doc/facts.hpp"

#include "layout/enumvalue.hpp"
#include "layout/frame.hpp"

namespace tavrel::codegen::doc {

namespace {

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
  if (e.Elements.size() > kInlineValues) return {};
  std::string out;
  for (const ast::EnumValue& v : e.Elements) {
    if (!out.empty()) out += ", ";
    out += v.Name + "=" + v.Value;
  }
  return out;
}

std::string WireText(const ast::EnumValue& v, ast::BaseKind carrier) {
  auto n = layout::WireValue(v.Value, carrier);
  return n ? std::to_string(*n) : "not a number";
}

std::string Counts(const ast::Tavrel& schema) {
  return Plural(schema.Messages.size(), "message") + ", " + Plural(schema.Structs.InOrder().size(), "struct") +
         ", " + Plural(schema.Enums.InOrder().size(), "enum");
}

std::vector<MessageFacts> Facts(const ast::Tavrel& schema, const layout::NodeMap& nodes) {
  std::vector<MessageFacts> out;
  out.reserve(schema.Messages.size());
  for (std::size_t i = 0; i < schema.Messages.size(); ++i) {
    const ast::Message& m = schema.Messages[i];
    MessageFacts f{&m, layout::Scalars(m), m.Size(), 0, 0, {}, {}, {}, {}, {}};
    f.dlc = layout::DlcCode(f.size);
    f.frameLength = layout::FrameLength(f.size);
    const bool extended = m.MessageID > layout::kMaxStandardId;
    if (m.NodeIDinMessageID) {
      f.identifier = layout::HexId(m.MessageID) + "-" + layout::HexId(m.MessageID | 0xF);
      f.identifierLong = layout::HexId(m.MessageID) + " + the sending node's number 0-15 (" + f.identifier + ")";
    } else {
      f.identifier = layout::HexId(m.MessageID);
      f.identifierLong = f.identifier;
    }
    // tavrelgen accepts identifiers past 29 bits; no bus carries them.
    if ((m.NodeIDinMessageID ? m.MessageID | 0xF : m.MessageID) > layout::kMaxExtendedId) {
      f.identifierLong += ", not a CAN identifier (beyond 29 bits)";
    } else {
      f.identifierLong += extended ? ", extended" : ", standard";
    }
    f.route = m.RouteTag == "LEFT"    ? "left bus only (LEFT)"
              : m.RouteTag == "RIGHT" ? "right bus only (RIGHT)"
                                      : "both buses";
    for (std::size_t n = 0; n < nodes.nodes().size(); ++n) {
      (nodes.Receives(n, i) ? f.receivers : f.senders).push_back(nodes.nodes()[n].name);
    }
    out.push_back(std::move(f));
  }
  return out;
}

}  // namespace tavrel::codegen::doc
