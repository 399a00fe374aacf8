/*
 * Gathers the names of a schema, and of its network file when there is one, into a single list
 * sorted by offset, and answers which name stands at an offset. The constructor fills the list
 * group by group and sorts it once at the end, which the binary search in At depends on. The
 * places point into the schema and network they were built from, so both must outlive them.
 */
#include "lsp/names.hpp"

#include <algorithm>
#include <unordered_map>
#include <variant>

namespace tavrel::lsp {

Names::Names(const ast::Tavrel& schema, const network::Network* network) {
  for (const auto& s : schema.Structs.InOrder()) {
    places_.push_back({NameKind::kStruct, s->NameAt, s.get()});
    for (std::size_t i = 0; i < s->Elements.size(); ++i) {
      places_.push_back({NameKind::kMember, s->Elements[i].NameAt, s.get(), nullptr, nullptr, i});
    }
  }
  for (const auto& e : schema.Enums.InOrder()) {
    places_.push_back({NameKind::kEnum, e->NameAt, nullptr, e.get()});
    for (std::size_t i = 0; i < e->Elements.size(); ++i) {
      places_.push_back({NameKind::kEnumerator, e->Elements[i].NameAt, nullptr, e.get(), nullptr, i});
    }
  }
  for (const ast::Message& m : schema.Messages) {
    places_.push_back({NameKind::kMessage, m.NameAt, nullptr, nullptr, &m});
    places_.push_back({NameKind::kMessageId, m.IdAt, nullptr, nullptr, &m});
    for (std::size_t i = 0; i < m.Elements.size(); ++i) {
      const ast::Element& field = m.Elements[i];
      places_.push_back({NameKind::kField, ast::NameAt(field), nullptr, nullptr, &m, i});
      if (const auto* s = std::get_if<ast::StructElement>(&field)) {
        places_.push_back({NameKind::kStructUse, s->TypeAt, &s->Struct(), nullptr, &m, i});
      } else if (const auto* e = std::get_if<ast::EnumElement>(&field)) {
        places_.push_back({NameKind::kEnumUse, e->TypeAt, nullptr, &e->Enum(), &m, i});
      } else if (const auto* a = std::get_if<ast::ArrayType>(&field)) {
        // Only an array of structs adds a use here; an array of other content has its field place
        // alone.
        if (const auto* entry = std::get_if<ast::StructRef>(&a->MyContentKind)) {
          places_.push_back({NameKind::kStructUse, a->TypeAt, entry->get(), nullptr, &m, i});
        }
      }
    }
  }
  if (network != nullptr) {
    std::unordered_map<std::string_view, const ast::Message*> messages;
    // The keys are views of the names inside the schema, so nothing is copied. If two messages
    // shared a name, emplace would keep the first.
    for (const ast::Message& m : schema.Messages) messages.emplace(m.Name, &m);
    for (const network::Node& node : network->nodes) {
      places_.push_back({NameKind::kNode, node.nameAt});
      places_.back().node = &node;
      for (const auto* list : {&node.receives, &node.sends}) {
        for (const network::MessageRef& ref : *list) {
          auto m = messages.find(ref.name);
          if (m == messages.end()) continue;
          places_.push_back({NameKind::kNodeMessage, ref.at, nullptr, nullptr, m->second, 0, &node, list == &node.sends});
        }
      }
    }
  }
  // Definitions, uses and network names were added in separate passes, so the list is in input
  // order only from here on.
  std::stable_sort(places_.begin(), places_.end(),
                   [](const NamePlace& a, const NamePlace& b) { return a.at.offset < b.at.offset; });
}

std::optional<NamePlace> Names::At(int64_t offset) const {
  // The last place starting at or before the offset; names do not overlap.
  auto it = std::upper_bound(places_.begin(), places_.end(), offset,
                             [](int64_t o, const NamePlace& p) { return o < p.at.offset; });
  if (it == places_.begin()) return std::nullopt;
  --it;
  // With names starting at 10 and 20, offset 14 steps back to the one at 10, which counts only if
  // it reaches to 14. A name of length zero is never found.
  if (offset > it->at.end() || it->at.length == 0) return std::nullopt;
  return *it;
}

// A member or enumerator gives nothing, although its place carries the struct or enum it belongs
// to.
std::optional<NamePlace> DefinitionOf(const NamePlace& p) {
  switch (p.kind) {
    case NameKind::kStruct:
    case NameKind::kStructUse:
      return NamePlace{NameKind::kStruct, p.structType->NameAt, p.structType};
    case NameKind::kEnum:
    case NameKind::kEnumUse:
      return NamePlace{NameKind::kEnum, p.enumType->NameAt, nullptr, p.enumType};
    default:
      return std::nullopt;
  }
}

}  // namespace tavrel::lsp
