#include "ast/messages.hpp"

#include <string>

#include "ast/tavrel.hpp"
#include "util/failure.hpp"
#include "util/strconv.hpp"

namespace tavrel::ast {

int64_t Message::Size() const {
  int64_t size = 0;
  for (const Element& field : Elements) size = SatAdd(size, ast::Size(field));
  return size;
}

Message NewMessage(std::string_view name, std::string_view id, FieldList fields) {
  return NewMessageWithRouteTag(name, id, std::move(fields), std::nullopt);
}

Message NewMessageWithRouteTag(std::string_view name, std::string_view id, FieldList fields,
                               std::optional<std::string_view> routeTag) {
  Message m;
  // The tag is checked before the identifier is converted.
  if (routeTag) {
    if (*routeTag != "LEFT" && *routeTag != "RIGHT") {
      throw util::Failure("unknown route tag " + std::string(*routeTag));
    }
    m.RouteTag = std::string(*routeTag);
  }
  // A trailing s leaves the lowest hex digit to the sending node: it stands
  // for the digit 0 in the identifier itself.
  std::string idText(id);
  if (!idText.empty() && idText.back() == 's') {
    idText[idText.find('s')] = '0';
    m.NodeIDinMessageID = true;
  }
  m.MessageID = static_cast<uint32_t>(util::ParseInt32(idText));
  m.Name = std::string(name);
  m.Elements = std::move(fields);
  return m;
}

namespace {

StructRef LookUpStruct(const Registries& reg, std::string_view name) {
  StructRef def = reg.definedStructs.Find(name);
  if (!def) throw util::Failure("struct " + std::string(name) + " is not defined");
  return def;
}

EnumRef LookUpEnum(const Registries& reg, std::string_view name) {
  EnumRef def = reg.definedEnums.Find(name);
  if (!def) throw util::Failure("enum " + std::string(name) + " is not defined");
  return def;
}

FieldList Append(FieldList list, Element field) {
  list.push_back(std::move(field));
  return list;
}

}  // namespace

FieldList MessageNewElementList(std::string_view name, std::string_view kind) {
  return MessageAppendElementList({}, name, kind);
}

FieldList MessageAppendElementList(FieldList list, std::string_view name, std::string_view kind) {
  return Append(std::move(list), BaseType(std::string(name), BaseKindOf(kind)));
}

FieldList MessageNewStructList(const Registries& reg, std::string_view name, std::string_view structName) {
  return MessageAppendStructList(reg, {}, name, structName);
}

FieldList MessageAppendStructList(const Registries& reg, FieldList list, std::string_view name,
                                  std::string_view structName) {
  return Append(std::move(list), StructElement(std::string(name), LookUpStruct(reg, structName)));
}

FieldList MessageNewEnumList(const Registries& reg, std::string_view name, std::string_view enumName) {
  return MessageAppendEnumList(reg, {}, name, enumName);
}

FieldList MessageAppendEnumList(const Registries& reg, FieldList list, std::string_view name,
                                std::string_view enumName) {
  return Append(std::move(list), EnumElement(std::string(name), LookUpEnum(reg, enumName)));
}

FieldList MessageNewArrayOfBaseType(std::string_view name, std::string_view length, std::string_view kind) {
  return MessageAppendArrayOfBaseType({}, name, length, kind);
}

FieldList MessageAppendArrayOfBaseType(FieldList list, std::string_view name, std::string_view length,
                                       std::string_view kind) {
  int64_t count = util::ParseInt32(length);
  return Append(std::move(list), ArrayType(std::string(name), BaseType("", BaseKindOf(kind)), count));
}

FieldList MessageNewArrayOfStruct(const Registries& reg, std::string_view name, std::string_view length,
                                  std::string_view structName) {
  return MessageAppendArrayOfStruct(reg, {}, name, length, structName);
}

FieldList MessageAppendArrayOfStruct(const Registries& reg, FieldList list, std::string_view name,
                                     std::string_view length, std::string_view structName) {
  // The struct is resolved before the length is converted.
  StructRef def = LookUpStruct(reg, structName);
  int64_t count = util::ParseInt32(length);
  return Append(std::move(list), ArrayType(std::string(name), std::move(def), count));
}

}  // namespace tavrel::ast
