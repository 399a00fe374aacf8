// Hover: what a name means on the bus, from the wire model and the
// network file.
#include <algorithm>
#include <variant>

#include "lsp/features.hpp"
#include "wire/enumvalue.hpp"
#include "wire/message.hpp"
#include "wire/scalars.hpp"

namespace tavrel::lsp {
namespace {

// A list shows this many scalars, then how many more there are.
constexpr std::size_t kMaxScalars = 16;

std::string Bytes(int64_t n) { return std::to_string(n) + (n == 1 ? " byte" : " bytes"); }

}  // namespace

// Tries the kinds of element in turn; what is left must be an array, and std::get throws if it is
// not.
std::string FieldType(const ast::Element& field) {
  if (const auto* b = std::get_if<ast::BaseType>(&field)) return std::string(b->Kind());
  if (const auto* s = std::get_if<ast::StructElement>(&field)) return "struct " + std::string(s->Kind());
  if (const auto* e = std::get_if<ast::EnumElement>(&field)) {
    // The carrier comes from ValidType, as the enum's own name does not tell how wide it is on the
    // wire.
    return "enum " + std::string(e->Kind()) + " (carried by " + std::string(wire::Row(e->ValidType()).word) + ")";
  }
  const auto& a = std::get<ast::ArrayType>(field);
  const std::string length = "[" + std::to_string(a.Length) + "] ";
  // An array holds either a base type or a struct, so there is no enum case here.
  if (const auto* k = std::get_if<wire::BaseKind>(&a.MyContentKind)) return length + std::string(wire::Row(*k).word);
  return length + "struct " + std::string(std::get<ast::StructRef>(a.MyContentKind)->Name());
}

namespace {

// Each way out ends the line with a newline, so MessageText can add its next list item directly.
std::string IdentifierLine(const wire::Identifiers& ids) {
  std::string line = ids.sourced ? "- identifiers: " + wire::LowerHexId(ids.first) + " to " + wire::LowerHexId(ids.last()) +
                                       ", sourced: the sending node's number (0 to 15) in the low four bits"
                                 : "- identifier: " + wire::LowerHexId(ids.first);
  // Has to come before the choice below, which knows only the two identifier widths of CAN and
  // would call a wider one standard or extended.
  if (!ids.fits29()) return line + "; beyond 29 bits, no CAN bus carries it\n";
  return line + (ids.extended() ? "; extended (29 bits)\n" : "; standard (11 bits)\n");
}

std::string MessageText(const ast::Message& m) {
  const wire::Identifiers ids = wire::IdentifiersOf(m);
  const wire::Frame frame = wire::FrameFor(m.Size());
  const wire::Route route = wire::RouteOf(m);
  std::string text = "message **" + m.Name + "**\n\n" + IdentifierLine(ids);
  // The payload is what the message's fields take up and the length is what the frame carries, so
  // both are shown in case they differ.
  text += "- payload: " + Bytes(frame.payload) + " in a frame of " + Bytes(frame.length) + ", DLC " +
          std::to_string(frame.dlc) + "\n";
  // Answered before the row is looked up, since the text below needs the name of a single bus.
  if (route == wire::Route::kEveryBus) {
    text += "- route: every bus\n";
  } else {
    const wire::RouteRow& row = wire::Row(route);
    text += "- route: the " + std::string(row.bus) + " bus only (" + std::string(row.tag) + ")\n";
  }
  return text;
}

// The index is the field's position in Elements, and it serves three times: for the element, for
// its place in the layout and to pick out its scalars.
std::string FieldText(const ast::Message& m, std::size_t index) {
  const ast::Element& field = m.Elements[index];
  // Laid out over all the elements, because a field's offset depends on those before it.
  const auto placed = wire::EndToEnd(m.Elements, [](const ast::Element& e) { return ast::Size(e); });
  std::string text = "field **" + std::string(ast::Name(field)) + "**: " + FieldType(field) + ", of message " + m.Name +
                     "\n\n- offset " + std::to_string(placed[index].offset) + ", size " + Bytes(ast::Size(field)) +
                     "\n- scalars:\n";
  std::size_t shown = 0, more = 0;
  std::string path;
  wire::ForEachScalar(m, path, [&](const wire::ScalarView& s) {
    // The walk covers the whole message, so scalars of other fields are passed over without being
    // counted.
    if (s.field != index) return;
    // Past the limit the walk goes on only to count: a field of 20 scalars shows 16 and then "and
    // 4 more".
    if (shown == kMaxScalars) {
      ++more;
      return;
    }
    ++shown;
    text += "  - " + std::string(s.path) + " " + std::string(wire::Row(s.kind).word) + " at " +
            std::to_string(s.offset) + "\n";
  });
  if (more > 0) text += "  - and " + std::to_string(more) + " more\n";
  return text;
}

// The offsets are counted from the start of the struct, as one struct may be used at several
// places in messages.
std::string StructText(const ast::StructType& s) {
  std::string text = "struct **" + std::string(s.Name()) + "**, " + Bytes(s.Size()) + "\n\n";
  for (const auto& m : wire::Members(s)) {
    text += "- " + std::string(m.item->Name()) + " " + std::string(m.item->Kind()) + " at " +
            std::to_string(m.offset) + ", " + Bytes(m.item->Size()) + "\n";
  }
  return text;
}

// The index must be a valid position in the struct's members; it is not checked here.
std::string MemberText(const ast::StructType& s, std::size_t index) {
  const auto members = wire::Members(s);
  const ast::BaseType& m = *members[index].item;
  return "member **" + std::string(m.Name()) + "**: " + std::string(m.Kind()) + ", of struct " +
         std::string(s.Name()) + "\n\n- offset " + std::to_string(members[index].offset) + " in the struct, size " +
         Bytes(m.Size()) + "\n";
}

// An enumerator's value as C reads its text, and as it travels.
std::string ValueText(const ast::EnumValue& v, wire::BaseKind carrier) {
  // The checks run from worst to best: text that is no number, then a number too large to hold,
  // and only then a value that can be printed.
  const wire::CNumber n = wire::ReadCNumber(v.Value);
  if (!n.ok()) return "no C number: " + std::string(n.fault);
  if (n.wrapped) return "a number beyond 64 bits";
  std::string text = std::to_string(n.value) + " as C reads it";
  // The wire part is added only when the carrier gives a value, so an enumerator without one still
  // shows how C reads it.
  if (auto wire = wire::WireValue(v.Value, carrier)) {
    text += ", " + wire->Decimal() + " on the wire in its " + std::string(wire::Row(carrier).word);
  }
  return text;
}

std::string EnumText(const ast::EnumType& e) {
  std::string text = "enum **" + std::string(e.Name()) + "**, carried by " + std::string(e.Kind()) + " (" +
                     Bytes(e.Size()) + ")\n\n";
  for (const ast::EnumValue& v : e.Elements) {
    // The text as written stands before its reading, so that 0x10 can be compared with the 16 it
    // means.
    text += "- " + v.Name + " " + v.Value + ": " + ValueText(v, e.ValidType) + "\n";
  }
  return text;
}

std::string EnumeratorText(const ast::EnumType& e, std::size_t index) {
  const ast::EnumValue& v = e.Elements[index];
  return "enumerator **" + v.Name + "** " + v.Value + ", of enum " + std::string(e.Name()) + "\n\n- " +
         ValueText(v, e.ValidType) + "\n";
}

// The nodes as the hover lists them: "motor (1), dashboard (3)".
std::string NodeList(const std::vector<const network::Node*>& nodes) {
  if (nodes.empty()) return "no node";
  std::string list;
  for (const network::Node* n : nodes) {
    // The separator goes before every node but the first, which is known by the list still being
    // empty.
    list += (list.empty() ? "" : ", ") + n->name + " (" + n->numberText + ")";
  }
  return list;
}

// Answers yes or no, so a node that names a message twice is still listed once by NetworkLines.
bool Named(const std::vector<network::MessageRef>& list, std::string_view message) {
  return std::any_of(list.begin(), list.end(), [&](const network::MessageRef& r) { return r.name == message; });
}

// Who sends and who receives a message, as the network file declares it.
std::string NetworkLines(const network::Network& net, const ast::Message& m) {
  std::vector<const network::Node*> senders, receivers;
  for (const network::Node& n : net.nodes) {
    // Two separate tests, because a node may both send and receive the same message. The nodes
    // keep the network's order.
    if (Named(n.sends, m.Name)) senders.push_back(&n);
    if (Named(n.receives, m.Name)) receivers.push_back(&n);
  }
  return "- sent by: " + NodeList(senders) + "\n- received by: " + NodeList(receivers) + "\n";
}

// The messages of a list, each once, in the order first named.
std::string MessageList(const std::vector<network::MessageRef>& list) {
  // A vector searched from the front, not a set, as a set would lose the order: A, B, A gives "A,
  // B". The views point into the list's own names, which outlive them here.
  std::vector<std::string_view> names;
  for (const network::MessageRef& r : list) {
    if (std::find(names.begin(), names.end(), r.name) == names.end()) names.push_back(r.name);
  }
  if (names.empty()) return "nothing";
  std::string text;
  for (std::string_view n : names) text += (text.empty() ? "" : ", ") + std::string(n);
  return text;
}

std::string NodeText(const network::Node& n) {
  return "node **" + n.name + "**, number " + n.numberText + "\n\n- sends: " + MessageList(n.sends) +
         "\n- receives: " + MessageList(n.receives) + "\n";
}

// A definition and its uses share a case, so hovering either gives the same text. Each kind relies
// on its own pointer in NamePlace being set, and index counts fields, members or enumerators
// depending on the kind.
std::string TextOf(const NamePlace& p, const network::Network* net) {
  switch (p.kind) {
    case NameKind::kMessage:
    case NameKind::kMessageId:
    case NameKind::kNodeMessage:
      // Without a network file nobody is known to send or receive the message, so those lines are
      // left out instead of saying "no node".
      return MessageText(*p.message) + (net ? NetworkLines(*net, *p.message) : "");
    case NameKind::kNode:
      return NodeText(*p.node);
    case NameKind::kField:
      return FieldText(*p.message, p.index);
    case NameKind::kStruct:
    case NameKind::kStructUse:
      return StructText(*p.structType);
    case NameKind::kMember:
      return MemberText(*p.structType, p.index);
    case NameKind::kEnum:
    case NameKind::kEnumUse:
      return EnumText(*p.enumType);
    case NameKind::kEnumerator:
      return EnumeratorText(*p.enumType, p.index);
  }
  // The switch has no default, so a compiler can warn when a new kind is not handled; this return
  // is for a value outside the enumerators.
  return {};
}

}  // namespace

json Hover(const Analysis& a, std::size_t file, Position at) {
  // Names are looked up only once there is a schema. Null is the protocol's answer for nothing to
  // show, here and when the cursor is on no name.
  if (a.schema() == nullptr) return nullptr;
  const std::optional<NamePlace> p = a.names().At(a.OffsetOf(file, at));
  if (!p) return nullptr;
  // The range is that of the whole name, not the cursor, so the editor can mark the word the text
  // is about.
  return {{"contents", {{"kind", "markdown"}, {"value", TextOf(*p, a.network())}}}, {"range", RangeOf(a, p->at)}};
}

}  // namespace tavrel::lsp
