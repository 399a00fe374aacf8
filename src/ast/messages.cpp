#include "ast/messages.hpp"

#include <iterator>
#include <string>
#include <utility>
#include <variant>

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

// A message's fields are gathered in a list with room for a typical
// message from the first field on, then moved into a vector of exactly
// their number (NewMessageWithRouteTag), which hands the emptied room on
// to the next message's fields: reading fields allocates nothing once the
// room is there, and no field moves twice.
constexpr std::size_t kFieldRoom = 16;
thread_local FieldList spareRoom;

FieldList NewFieldList() {
  FieldList list = std::move(spareRoom);  // leaves the spare empty
  if (list.capacity() == 0) list.reserve(kFieldRoom);
  return list;
}

// Keeps an emptied list's room for the next message.
void Recycle(FieldList& list) {
  list.clear();
  if (list.capacity() > spareRoom.capacity()) spareRoom = std::move(list);
}

// Builds the field in place at the end of the list.
template <class Field, class... Args>
FieldList Append(FieldList list, Args&&... args) {
  list.emplace_back(std::in_place_type<Field>, std::forward<Args>(args)...);
  return list;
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
  // The schema keeps the fields for the whole run: exactly as many as
  // there are.
  m.Elements.assign(std::make_move_iterator(fields.begin()), std::make_move_iterator(fields.end()));
  Recycle(fields);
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

}  // namespace

FieldList MessageNewElementList(Word name, Word kind) {
  return MessageAppendElementList(NewFieldList(), name, kind);
}

FieldList MessageAppendElementList(FieldList list, Word name, Word kind) {
  return Append<BaseType>(std::move(list), name.text, wire::BaseKindOf(kind.text), name.at);
}

FieldList MessageNewStructList(const Registries& reg, Word name, Word structName) {
  return MessageAppendStructList(reg, NewFieldList(), name, structName);
}

FieldList MessageAppendStructList(const Registries& reg, FieldList list, Word name, Word structName) {
  return Append<StructElement>(std::move(list), name.text, LookUpStruct(reg, structName), name.at, structName.at);
}

FieldList MessageNewEnumList(const Registries& reg, Word name, Word enumName) {
  return MessageAppendEnumList(reg, NewFieldList(), name, enumName);
}

FieldList MessageAppendEnumList(const Registries& reg, FieldList list, Word name, Word enumName) {
  return Append<EnumElement>(std::move(list), name.text, LookUpEnum(reg, enumName), name.at, enumName.at);
}

FieldList MessageNewArrayOfBaseType(Word name, Word length, Word kind) {
  return MessageAppendArrayOfBaseType(NewFieldList(), name, length, kind);
}

FieldList MessageAppendArrayOfBaseType(FieldList list, Word name, Word length, Word kind) {
  int64_t count = Length(length);
  return Append<ArrayType>(std::move(list), name.text, wire::BaseKindOf(kind.text), count, name.at, length.at,
                           kind.at);
}

FieldList MessageNewArrayOfStruct(const Registries& reg, Word name, Word length, Word structName) {
  return MessageAppendArrayOfStruct(reg, NewFieldList(), name, length, structName);
}

FieldList MessageAppendArrayOfStruct(const Registries& reg, FieldList list, Word name, Word length,
                                     Word structName) {
  // The struct is resolved before the length is converted.
  StructRef def = LookUpStruct(reg, structName);
  int64_t count = Length(length);
  return Append<ArrayType>(std::move(list), name.text, std::move(def), count, name.at, length.at, structName.at);
}

}  // namespace tavrel::ast
