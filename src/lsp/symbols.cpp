// The outline of a file: its structs with their members, enums with their
// enumerators, messages with their fields; of the network file, its nodes
// with the messages they send and receive.
#include "lsp/features.hpp"

namespace tavrel::lsp {
namespace {

// The protocol's SymbolKind.
constexpr int kClass = 5, kField = 8, kEnum = 10, kObject = 19, kEnumMember = 22, kStruct = 23;

// Both ranges start as the span of the name. Only "range" is widened later, so it still contains
// "selectionRange", as the protocol requires.
json Symbol(const Analysis& a, std::string_view name, std::string detail, int kind, util::Span at) {
  const json range = RangeOf(a, at);
  return {{"name", name}, {"detail", std::move(detail)}, {"kind", kind}, {"range", range}, {"selectionRange", range}};
}

}  // namespace

// Builds the tree in one pass: a definition becomes a top-level symbol, and the members, fields or
// node messages after it become its children. This relies on the places being in input order.
json DocumentSymbols(const Analysis& a, std::size_t file) {
  json out = json::array();
  if (a.schema() == nullptr) return out;
  json* parent = nullptr;
  for (const NamePlace& p : a.names().all()) {
    if (a.PlaceOf(p.at.offset).file != file) continue;
    switch (p.kind) {
      case NameKind::kStruct:
        out.push_back(Symbol(a, p.structType->Name(), "struct", kStruct, p.at));
        // A push may move the elements of out, so parent is taken anew after each one. Adding a
        // child leaves out itself alone.
        parent = &out.back();
        break;
      case NameKind::kMember: {
        const ast::BaseType& m = p.structType->Elements[p.index];
        // The first child creates the "children" array, so a symbol without any lacks the key,
        // which the last loop tests.
        if (parent) (*parent)["children"].push_back(Symbol(a, m.Name(), std::string(m.Kind()), kField, p.at));
        break;
      }
      case NameKind::kEnum:
        out.push_back(Symbol(a, p.enumType->Name(), "enum " + std::string(p.enumType->Kind()), kEnum, p.at));
        parent = &out.back();
        break;
      case NameKind::kEnumerator: {
        const ast::EnumValue& v = p.enumType->Elements[p.index];
        if (parent) (*parent)["children"].push_back(Symbol(a, v.Name, v.Value, kEnumMember, p.at));
        break;
      }
      case NameKind::kMessage:
        out.push_back(Symbol(a, p.message->Name, "message", kClass, p.at));
        parent = &out.back();
        break;
      case NameKind::kField: {
        const ast::Element& f = p.message->Elements[p.index];
        if (parent) (*parent)["children"].push_back(Symbol(a, ast::Name(f), FieldType(f), kField, p.at));
        break;
      }
      case NameKind::kNode:
        out.push_back(Symbol(a, p.node->name, "node " + p.node->numberText, kObject, p.at));
        parent = &out.back();
        break;
      case NameKind::kNodeMessage:
        if (parent) (*parent)["children"].push_back(Symbol(a, p.message->Name, p.sent ? "sends" : "receives", kClass, p.at));
        break;
      // Message identifiers and type uses get no entry of their own.
      default:
        break;
    }
  }
  // A definition's range reaches over its children.
  for (json& symbol : out) {
    if (symbol.contains("children")) symbol["range"]["end"] = symbol["children"].back()["range"]["end"];
  }
  return out;
}

}  // namespace tavrel::lsp
