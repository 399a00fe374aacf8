#pragma once
// Messages and the operations that build their field lists.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "ast/ast.hpp"
#include "ast/word.hpp"

namespace tavrel::ast {

class Registries;

struct Message {
  std::string Name;
  uint32_t MessageID = 0;
  std::vector<Element> Elements;   // at least one, in the order written
  bool NodeIDinMessageID = false;  // identifier written with a trailing s
  std::string RouteTag;            // "" or a tag of wire::kRouteTags
  Span32 NameAt = {};
  Span32 IdAt = {};        // the identifier as written, a trailing s included
  Span32 RouteTagAt = {};  // length 0 without a route tag

  int64_t Size() const;  // sum of the fields, saturating
};

using FieldList = std::vector<Element>;

// Every operation throws util::Failure with the bare check message
// ("struct P is not defined"), an ast::CheckFailure that also tells where
// and why; the parser adds the position to the text.
Message NewMessage(Word name, Word id, FieldList fields);
Message NewMessageWithRouteTag(Word name, Word id, FieldList fields, std::optional<Word> routeTag);

FieldList MessageNewElementList(Word name, Word kind);
FieldList MessageAppendElementList(FieldList list, Word name, Word kind);
FieldList MessageNewStructList(const Registries& reg, Word name, Word structName);
FieldList MessageAppendStructList(const Registries& reg, FieldList list, Word name, Word structName);
FieldList MessageNewEnumList(const Registries& reg, Word name, Word enumName);
FieldList MessageAppendEnumList(const Registries& reg, FieldList list, Word name, Word enumName);
FieldList MessageNewArrayOfBaseType(Word name, Word length, Word kind);
FieldList MessageAppendArrayOfBaseType(FieldList list, Word name, Word length, Word kind);
FieldList MessageNewArrayOfStruct(const Registries& reg, Word name, Word length, Word structName);
FieldList MessageAppendArrayOfStruct(const Registries& reg, FieldList list, Word name, Word length,
                                     Word structName);

}  // namespace tavrel::ast
