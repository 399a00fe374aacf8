// Go to definition and find references of structs, enums and messages;
// a message named in the network file goes to its definition and is one
// of its references.
#include "lsp/features.hpp"

namespace tavrel::lsp {
namespace {

// The definition the name at a place is about: a struct, an enum or a
// message, where it is defined.
std::optional<NamePlace> Target(const Analysis& a, std::size_t file, Position at) {
  if (a.schema() == nullptr) return std::nullopt;
  const std::optional<NamePlace> p = a.names().At(a.OffsetOf(file, at));
  if (!p) return std::nullopt;
  if (p->kind == NameKind::kMessage || p->kind == NameKind::kMessageId || p->kind == NameKind::kNodeMessage) {
    return NamePlace{NameKind::kMessage, p->message->NameAt, nullptr, nullptr, p->message};
  }
  return DefinitionOf(*p);
}

// Whether place `a` is about the definition `b` is.
bool SameDefinition(const NamePlace& a, const NamePlace& b) {
  return a.structType == b.structType && a.enumType == b.enumType &&
         (b.kind != NameKind::kMessage || a.message == b.message);
}

}  // namespace

json Definition(const Analysis& a, std::size_t file, Position at, const Documents& open) {
  const std::optional<NamePlace> target = Target(a, file, at);
  if (!target) return nullptr;
  return LocationOf(a, target->at, open);
}

json References(const Analysis& a, std::size_t file, Position at, bool withDeclaration, const Documents& open) {
  const std::optional<NamePlace> target = Target(a, file, at);
  if (!target) return nullptr;
  json out = json::array();
  for (const NamePlace& p : a.names().all()) {
    const bool declaration = p.kind == target->kind;
    const bool use = (target->kind == NameKind::kStruct && p.kind == NameKind::kStructUse) ||
                     (target->kind == NameKind::kEnum && p.kind == NameKind::kEnumUse) ||
                     (target->kind == NameKind::kMessage && p.kind == NameKind::kNodeMessage);
    if (((declaration && withDeclaration) || use) && SameDefinition(p, *target)) {
      out.push_back(LocationOf(a, p.at, open));
    }
  }
  return out;
}

}  // namespace tavrel::lsp
