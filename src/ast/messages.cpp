#include "ast/messages.hpp"

#include <string>

#include "ast/fault.hpp"
#include "ast/tavrel.hpp"
#include "util/strconv.hpp"
#include "wire/route.hpp"

namespace tavrel::ast {

int64_t Message::Size() const {
  int64_t size = 0;
  for (const Element& field : Elements) size = SatAdd(size, ast::Size(field));
  return size;
}

namespace {

// A number of the definition (an identifier, an array length), converted
// like Go's strconv.ParseInt(text, 0, 32); `text` is what is converted,
// `at` the number as written.
int64_t Convert(std::string_view text, Span at, FaultKind syntax, FaultKind range) {
  const util::Parsed parsed = util::TryParseInt32(text);
  if (parsed.error == util::NumError::kNone) return parsed.value;
  const FaultKind kind = parsed.error == util::NumError::kSyntax ? syntax : range;
  throw CheckFailure(util::ParseError(text, parsed.error), {kind, at, {}, {}, 0});
}

}  // namespace

Message NewMessage(Word name, Word id, FieldList fields) {
  return NewMessageWithRouteTag(name, id, std::move(fields), std::nullopt);
}

Message NewMessageWithRouteTag(Word name, Word id, FieldList fields, std::optional<Word> routeTag) {
  Message m;
  // The tag is checked before the identifier is converted.
  if (routeTag) {
    if (!wire::FindRouteTag(routeTag->text)) {
      throw CheckFailure("unknown route tag " + std::string(routeTag->text),
                         {FaultKind::kRouteTagUnknown, routeTag->at, {}, {}, 0});
    }
    m.RouteTag = std::string(routeTag->text);
    m.RouteTagAt = Span32(routeTag->at);
  }
  // A trailing s leaves the lowest hex digit to the sending node: it stands
  // for the digit 0 in the identifier itself.
  std::string idText(id.text);
  if (!idText.empty() && idText.back() == 's') {
    idText[idText.find('s')] = '0';
    m.NodeIDinMessageID = true;
  }
  m.MessageID = static_cast<uint32_t>(Convert(idText, id.at, FaultKind::kIdSyntax, FaultKind::kIdRange));
  m.Name = std::string(name.text);
  m.NameAt = Span32(name.at);
  m.IdAt = Span32(id.at);
  m.Elements = std::move(fields);
  // The list grew by doubling; the schema keeps it for the whole run.
  m.Elements.shrink_to_fit();
  return m;
}

namespace {

StructRef LookUpStruct(const Registries& reg, Word name) {
  StructRef def = reg.definedStructs.Find(name.text);
  if (!def) {
    throw CheckFailure("struct " + std::string(name.text) + " is not defined",
                       {FaultKind::kStructUndefined, name.at, {}, {}, 0});
  }
  return def;
}

EnumRef LookUpEnum(const Registries& reg, Word name) {
  EnumRef def = reg.definedEnums.Find(name.text);
  if (!def) {
    throw CheckFailure("enum " + std::string(name.text) + " is not defined",
                       {FaultKind::kEnumUndefined, name.at, {}, {}, 0});
  }
  return def;
}

int64_t Length(Word length) {
  return Convert(length.text, length.at, FaultKind::kLengthSyntax, FaultKind::kLengthRange);
}

// A message's fields are gathered in a list that then goes to its exact
// size (NewMessageWithRouteTag). Room for a typical message from the first
// field on spares the regrowths on the way, each of which moved every field
// read so far.
constexpr std::size_t kFieldRoom = 16;

FieldList NewFieldList() {
  FieldList list;
  list.reserve(kFieldRoom);
  return list;
}

FieldList Append(FieldList list, Element field) {
  list.push_back(std::move(field));
  return list;
}

}  // namespace

FieldList MessageNewElementList(Word name, Word kind) {
  return MessageAppendElementList(NewFieldList(), name, kind);
}

FieldList MessageAppendElementList(FieldList list, Word name, Word kind) {
  return Append(std::move(list), BaseType(std::string(name.text), wire::BaseKindOf(kind.text), name.at));
}

FieldList MessageNewStructList(const Registries& reg, Word name, Word structName) {
  return MessageAppendStructList(reg, NewFieldList(), name, structName);
}

FieldList MessageAppendStructList(const Registries& reg, FieldList list, Word name, Word structName) {
  return Append(std::move(list),
                StructElement(std::string(name.text), LookUpStruct(reg, structName), name.at, structName.at));
}

FieldList MessageNewEnumList(const Registries& reg, Word name, Word enumName) {
  return MessageAppendEnumList(reg, NewFieldList(), name, enumName);
}

FieldList MessageAppendEnumList(const Registries& reg, FieldList list, Word name, Word enumName) {
  return Append(std::move(list),
                EnumElement(std::string(name.text), LookUpEnum(reg, enumName), name.at, enumName.at));
}

FieldList MessageNewArrayOfBaseType(Word name, Word length, Word kind) {
  return MessageAppendArrayOfBaseType(NewFieldList(), name, length, kind);
}

FieldList MessageAppendArrayOfBaseType(FieldList list, Word name, Word length, Word kind) {
  int64_t count = Length(length);
  return Append(std::move(list), ArrayType(std::string(name.text), wire::BaseKindOf(kind.text), count,
                                           name.at, length.at, kind.at));
}

FieldList MessageNewArrayOfStruct(const Registries& reg, Word name, Word length, Word structName) {
  return MessageAppendArrayOfStruct(reg, NewFieldList(), name, length, structName);
}

FieldList MessageAppendArrayOfStruct(const Registries& reg, FieldList list, Word name, Word length,
                                     Word structName) {
  // The struct is resolved before the length is converted.
  StructRef def = LookUpStruct(reg, structName);
  int64_t count = Length(length);
  return Append(std::move(list),
                ArrayType(std::string(name.text), std::move(def), count, name.at, length.at, structName.at));
}

}  // namespace tavrel::ast
