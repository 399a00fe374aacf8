#pragma once
// Every name of an accepted schema where it stands: the definitions of
// structs, enums and messages, their members, fields and enumerators, and
// the fields' references to a struct or enum; in the network file, the
// nodes and the messages their lists name. Hover, definition, references
// and the outline look a place up here.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "ast/tavrel.hpp"
#include "network/network.hpp"
#include "util/span.hpp"

namespace tavrel::lsp {

enum class NameKind {
  kStruct,      // a struct's name where it is defined
  kMember,      // a struct member
  kEnum,
  kEnumerator,
  kMessage,
  kMessageId,   // a message's identifier as written
  kField,       // a message field
  kStructUse,   // a field's struct type
  kEnumUse,     // a field's enum type
  kNode,        // a node's name in the network file
  kNodeMessage, // a message a node's receive or send list names (known ones only)
};

struct NamePlace {
  NameKind kind;
  util::Span at;
  const ast::StructType* structType = nullptr;  // kStruct, kMember, kStructUse
  const ast::EnumType* enumType = nullptr;      // kEnum, kEnumerator, kEnumUse
  const ast::Message* message = nullptr;        // kMessage, kMessageId, kField and the uses in a field
  std::size_t index = 0;                        // of the member, enumerator or field
  const network::Node* node = nullptr;          // kNode, kNodeMessage
  bool sent = false;                            // kNodeMessage: named in a send list
};

class Names {
 public:
  Names() = default;
  Names(const ast::Tavrel& schema, const network::Network* network);
  // The name at an offset (its end included, where a cursor stands after
  // typing it).
  std::optional<NamePlace> At(int64_t offset) const;
  // Every place, in input order.
  const std::vector<NamePlace>& all() const { return places_; }

 private:
  std::vector<NamePlace> places_;
};

// The struct or enum a place names or uses, as a definition: a kStruct or
// kEnum place. None for a place about neither.
std::optional<NamePlace> DefinitionOf(const NamePlace& p);

}  // namespace tavrel::lsp
