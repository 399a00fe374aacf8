#pragma once
// Messages and the operations that build their field lists.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "ast/ast.hpp"

namespace tavrel::ast {

class Registries;

struct Message {
  std::string Name;
  uint32_t MessageID = 0;
  std::vector<Element> Elements;   // at least one, in the order written
  bool NodeIDinMessageID = false;  // identifier written with a trailing s
  std::string RouteTag;            // "", "LEFT" or "RIGHT"

  int64_t Size() const;  // sum of the fields, saturating
};

using FieldList = std::vector<Element>;

// Every operation throws util::Failure with the bare check message
// ("struct P is not defined"); the parser adds the position.
Message NewMessage(std::string_view name, std::string_view id, FieldList fields);
Message NewMessageWithRouteTag(std::string_view name, std::string_view id, FieldList fields,
                               std::optional<std::string_view> routeTag);

FieldList MessageNewElementList(std::string_view name, std::string_view kind);
FieldList MessageAppendElementList(FieldList list, std::string_view name, std::string_view kind);
FieldList MessageNewStructList(const Registries& reg, std::string_view name, std::string_view structName);
FieldList MessageAppendStructList(const Registries& reg, FieldList list, std::string_view name,
                                  std::string_view structName);
FieldList MessageNewEnumList(const Registries& reg, std::string_view name, std::string_view enumName);
FieldList MessageAppendEnumList(const Registries& reg, FieldList list, std::string_view name,
                                std::string_view enumName);
FieldList MessageNewArrayOfBaseType(std::string_view name, std::string_view length, std::string_view kind);
FieldList MessageAppendArrayOfBaseType(FieldList list, std::string_view name, std::string_view length,
                                       std::string_view kind);
FieldList MessageNewArrayOfStruct(const Registries& reg, std::string_view name, std::string_view length,
                                  std::string_view structName);
FieldList MessageAppendArrayOfStruct(const Registries& reg, FieldList list, std::string_view name,
                                     std::string_view length, std::string_view structName);

}  // namespace tavrel::ast
