#pragma once
// What the catalogue says about each message, worked out once for both
// formats; and the wording they share.
#include <cstdint>
#include <string>
#include <vector>

#include "ast/tavrel.hpp"
#include "codegen/doc/generator.hpp"
#include "wire/scalars.hpp"

namespace tavrel::codegen::doc {

struct MessageFacts {
  const ast::Message* message;
  std::vector<wire::Scalar> scalars;
  int64_t size;         // payload bytes
  int64_t frameLength;  // bytes of the frame that carries it
  int dlc;
  std::string identifier;  // short: 0x200, 0x1200-0x120F
  std::string identifierLong;  // with what it means
  std::string route;
  std::vector<std::string> senders;    // with a node map: nodes that send (may send) it
  std::vector<std::string> receivers;  // with a node map: nodes that receive it
};

std::vector<MessageFacts> Facts(const ast::Tavrel& schema, const wire::NodeMap& nodes);

// The wording of the nodes' parts: a network file declares who sends
// what; -node lists only what each receives, so any other node may send.
// "Sent by" or "May be sent by".
std::string_view SentBy(const wire::NodeMap& nodes);
// The sentence above the node matrix.
std::string_view MatrixIntro(const wire::NodeMap& nodes);
// A cell of the node matrix: "receives", "sends" or "" (neither).
std::string_view MatrixCell(const wire::NodeMap& nodes, std::size_t node, std::size_t message);
// A node's name with its number when declared: "motor (1)"; `code` marks
// the name up.
template <class Code>
std::string NodeTitle(const wire::Node& node, Code code) {
  return code(node.name) + (node.number ? " (" + std::to_string(*node.number) + ")" : std::string());
}

// "1 byte", "5 bytes"
std::string Bytes(int64_t n);
// "a, b, c"
std::string Joined(const std::vector<std::string>& items);
// The enumerators of an enum inline, "Idle=0, Run=1", or empty when the
// enum is too long to repeat at every field (the enum's own table has it).
std::string InlineValues(const ast::EnumType& e);
// An enumerator's number on the wire in decimal, or "not a number".
std::string WireText(const ast::EnumValue& v, wire::BaseKind carrier);
// "3 messages, 1 struct, 2 enums"
std::string Counts(const ast::Tavrel& schema);
// The Type and Values cells of a scalar's row, in a format's markup
// (`link(kind, name)` to an anchor, `text` for plain text): the base type,
// or the enum linked with its carrier; its enumerators inline, or a link
// to the enum's own table.
struct ScalarCells {
  std::string type;
  std::string values;
};
template <class Link, class Text>
ScalarCells CellsOf(const wire::Scalar& s, Link link, Text text) {
  ScalarCells cells{std::string(wire::Row(s.kind).word), ""};
  if (s.enumType == nullptr) return cells;
  cells.type = link("enum", s.enumType->Name()) + " (" + cells.type + ")";
  cells.values = text(InlineValues(*s.enumType));
  if (cells.values.empty()) cells.values = "see " + link("enum", s.enumType->Name());
  return cells;
}
// Enumerators an enum may have for them to be repeated at every field.
inline constexpr std::size_t kInlineValues = 8;

}  // namespace tavrel::codegen::doc
