/*
 * Turns the parser's reductions into calls of the ast builders. A row of productionTable ties a
 * production's number and symbol count to one of the small functions here, which picks what it
 * needs out of X by place on the right-hand side, keywords and punctuation counted. Phrases built
 * by earlier reductions are moved out with Take, tokens are read as text with Lit, and the
 * builder's result becomes the left-hand side's value. Lists are left-recursive: one production
 * starts a list, another appends to the list in X[0]. A production's symbols, its row and the
 * places its function reads have to change together.
 */
#include "parser/productionstable.hpp"

#include <optional>
#include <string>
#include <utility>

#include "ast/enum.hpp"
#include "ast/messages.hpp"
#include "ast/structs.hpp"
#include "util/panic.hpp"

namespace tavrel::parser {
namespace {

// The grammar only ever hands an action the kinds of values its symbols
// carry; anything else is a fault in the tables.
template <class T>
T Take(Attrib& value) {
  // The pointer form of get_if gives null for another kind, so a mismatch ends in Panic with its
  // own message instead of a std::bad_variant_access.
  T* held = std::get_if<T>(&value);
  if (held == nullptr) util::Panic("reduce action got a stack value of the wrong kind");
  // The slot is left holding a moved-from value of the same kind. A second Take of it would pass
  // the check above and return the leftover, so an action takes a slot at most once.
  return std::move(*held);
}

// The result is a view into the input text, not into the stack, so it stays valid once the slot is
// reused, but only as long as the input lives.
std::string_view Lit(const Attrib& value) {
  const token::Token* tok = std::get_if<token::Token>(&value);
  if (tok == nullptr) util::Panic("reduce action expected a token");
  return tok->Lit;
}

using X_t = std::span<Attrib>;
using C_t = ast::Registries&;

// Production 0 has the finished tree as its one symbol and passes it on whatever its kind, without
// the check that Take makes.
Attrib Accept(X_t X, C_t) { return std::move(X[0]); }
Attrib Tavrel(X_t X, C_t) { return ast::NewTavrel(Take<ast::ObjectList>(X[0])); }
// One of productions 2 to 4 starts the object list with the first definition; productions 5 to 7
// then add the later ones in input order.
Attrib StructList(X_t X, C_t) { return ast::NewStructList(Take<ast::StructRef>(X[0])); }
Attrib MessageList(X_t X, C_t) { return ast::NewMessageList(Take<ast::Message>(X[0])); }
// The registries come in here and in AppendEnum because Enum, which builds the enum itself, passes
// none. For structs it is the other way round: Struct passes them and the list actions do not.
Attrib EnumList(X_t X, C_t C) { return ast::NewEnumList(C, Take<ast::EnumRef>(X[0])); }
// The two Takes empty different slots, so the unspecified order in which C++ evaluates arguments
// makes no difference.
Attrib AppendMessage(X_t X, C_t) {
  return ast::AppendMessageToObjectList(Take<ast::ObjectList>(X[0]), Take<ast::Message>(X[1]));
}
Attrib AppendStruct(X_t X, C_t) {
  return ast::AppendStructToObjectList(Take<ast::ObjectList>(X[0]), Take<ast::StructRef>(X[1]));
}
Attrib AppendEnum(X_t X, C_t C) {
  return ast::AppendEnumToObjectList(C, Take<ast::ObjectList>(X[0]), Take<ast::EnumRef>(X[1]));
}
// X[0] is the keyword and X[2] and X[4] are the braces, which leaves the name at X[1] and the
// member list at X[3].
Attrib Struct(X_t X, C_t C) { return ast::NewStruct(C, Lit(X[1]), Take<ast::MemberList>(X[3])); }
// For a body with the members "a T b T" this runs on the first pair and StructAppendMember on the
// second, where the list so far takes X[0] and shifts name and type to X[1] and X[2].
Attrib StructMembers(X_t X, C_t) { return ast::StructNewElementList(Lit(X[0]), Lit(X[1])); }
Attrib StructAppendMember(X_t X, C_t) {
  return ast::StructAppendElementList(Take<ast::MemberList>(X[0]), Lit(X[1]), Lit(X[2]));
}
// Shared by productions 11 and 12, whose id at X[2] is a hexMessageId or a hexNumber. Only the
// text is passed on, so the trailing s of a hexMessageId is what still tells them apart.
Attrib Message(X_t X, C_t) { return ast::NewMessage(Lit(X[1]), Lit(X[2]), Take<ast::FieldList>(X[4])); }
// Production 13 has one more aname after the closing brace at X[5], hence X[6]. The grammar allows
// it only after a hexNumber id.
Attrib MessageWithRouteTag(X_t X, C_t) {
  return ast::NewMessageWithRouteTag(Lit(X[1]), Lit(X[2]), Take<ast::FieldList>(X[4]), Lit(X[6]));
}
Attrib FieldBase(X_t X, C_t) { return ast::MessageNewElementList(Lit(X[0]), Lit(X[1])); }
// The keyword at X[1] is what separates this production from FieldBase; the name of the struct
// type follows it at X[2].
Attrib FieldStruct(X_t X, C_t C) { return ast::MessageNewStructList(C, Lit(X[0]), Lit(X[2])); }
Attrib FieldEnum(X_t X, C_t C) { return ast::MessageNewEnumList(C, Lit(X[0]), Lit(X[2])); }
// In "a [ 4 ] T" the brackets take places 1 and 3, so the length is X[2] and the element type
// X[4]. The length is handed on as text, like the names.
Attrib FieldArrayOfBase(X_t X, C_t) {
  return ast::MessageNewArrayOfBaseType(Lit(X[0]), Lit(X[2]), Lit(X[4]));
}
// The struct keyword at X[4] moves the type's name to X[5], the last of the six symbols.
Attrib FieldArrayOfStruct(X_t X, C_t C) {
  return ast::MessageNewArrayOfStruct(C, Lit(X[0]), Lit(X[2]), Lit(X[5]));
}
// This and the next four actions repeat the five field shapes above with the list so far in X[0],
// so the other places move up by one: the length at X[2] in FieldArrayOfBase is at X[3] in
// AppendFieldArrayOfBase.
Attrib AppendFieldBase(X_t X, C_t) {
  return ast::MessageAppendElementList(Take<ast::FieldList>(X[0]), Lit(X[1]), Lit(X[2]));
}
Attrib AppendFieldStruct(X_t X, C_t C) {
  return ast::MessageAppendStructList(C, Take<ast::FieldList>(X[0]), Lit(X[1]), Lit(X[3]));
}
Attrib AppendFieldEnum(X_t X, C_t C) {
  return ast::MessageAppendEnumList(C, Take<ast::FieldList>(X[0]), Lit(X[1]), Lit(X[3]));
}
Attrib AppendFieldArrayOfBase(X_t X, C_t) {
  return ast::MessageAppendArrayOfBaseType(Take<ast::FieldList>(X[0]), Lit(X[1]), Lit(X[3]), Lit(X[5]));
}
// Reads as far as X[6], so its row has to state seven symbols; indexing a span past its end is
// undefined behaviour, not an error that is reported.
Attrib AppendFieldArrayOfStruct(X_t X, C_t C) {
  return ast::MessageAppendArrayOfStruct(C, Take<ast::FieldList>(X[0]), Lit(X[1]), Lit(X[3]), Lit(X[6]));
}
Attrib Enum(X_t X, C_t) { return ast::NewEnum(Lit(X[1]), Lit(X[2]), Take<ast::EnumValueList>(X[4])); }
// Serves the decimal production 25 and the hexadecimal 26, as AppendEnumValue does 27 and 28. The
// number's text keeps its 0x, so the base is not lost by sharing.
Attrib EnumValues(X_t X, C_t) { return ast::NewEnumValueList(Lit(X[0]), Lit(X[1])); }
Attrib AppendEnumValue(X_t X, C_t) {
  return ast::AppendEnumValueList(Take<ast::EnumValueList>(X[0]), Lit(X[1]), Lit(X[2]));
}

}  // namespace

// clang-format off
const ProdTab productionTable = {{
  {"S' : Tavrel\t<<  >>",
   "S'", nt::SPrime, 0, 1, Accept},
  {"Tavrel : AstObjectList\t<< ast.NewTavrel(X[0]) >>",
   "Tavrel", nt::Tavrel, 1, 1, Tavrel},
  {"AstObjectList : Struct\t<< ast.NewStructList(X[0]) >>",
   "AstObjectList", nt::AstObjectList, 2, 1, StructList},
  {"AstObjectList : Message\t<< ast.NewMessageList(X[0]) >>",
   "AstObjectList", nt::AstObjectList, 3, 1, MessageList},
  {"AstObjectList : Enum\t<< ast.NewEnumList(X[0]) >>",
   "AstObjectList", nt::AstObjectList, 4, 1, EnumList},
  {"AstObjectList : AstObjectList Message\t<< ast.AppendMessageToObjectList(X[0], X[1]) >>",
   "AstObjectList", nt::AstObjectList, 5, 2, AppendMessage},
  {"AstObjectList : AstObjectList Struct\t<< ast.AppendStructToObjectList(X[0], X[1]) >>",
   "AstObjectList", nt::AstObjectList, 6, 2, AppendStruct},
  {"AstObjectList : AstObjectList Enum\t<< ast.AppendEnumToObjectList(X[0], X[1]) >>",
   "AstObjectList", nt::AstObjectList, 7, 2, AppendEnum},
  {"Struct : kwdStruct aname \"{\" StructElementList \"}\"\t<< ast.NewStruct(X[1], X[3]) >>",
   "Struct", nt::Struct, 8, 5, Struct},
  {"StructElementList : aname validType\t<< ast.StructNewElementList(X[0], X[1]) >>",
   "StructElementList", nt::StructElementList, 9, 2, StructMembers},
  {"StructElementList : StructElementList aname validType\t<< ast.StructAppendElementList(X[0], X[1], X[2]) >>",
   "StructElementList", nt::StructElementList, 10, 3, StructAppendMember},
  {"Message : kwdMessage aname hexMessageId \"{\" MessageElementList \"}\"\t<< ast.NewMessage(X[1], X[2], X[4]) >>",
   "Message", nt::Message, 11, 6, Message},
  {"Message : kwdMessage aname hexNumber \"{\" MessageElementList \"}\"\t<< ast.NewMessage(X[1], X[2], X[4]) >>",
   "Message", nt::Message, 12, 6, Message},
  {"Message : kwdMessage aname hexNumber \"{\" MessageElementList \"}\" aname\t"
   "<< ast.NewMessageWithRouteTag(X[1], X[2], X[4], X[6]) >>",
   "Message", nt::Message, 13, 7, MessageWithRouteTag},
  {"MessageElementList : aname validType\t<< ast.MessageNewElementList(X[0], X[1]) >>",
   "MessageElementList", nt::MessageElementList, 14, 2, FieldBase},
  {"MessageElementList : aname kwdStruct aname\t<< ast.MessageNewStructList(X[0], X[2]) >>",
   "MessageElementList", nt::MessageElementList, 15, 3, FieldStruct},
  {"MessageElementList : aname kwdEnum aname\t<< ast.MessageNewEnumList(X[0], X[2]) >>",
   "MessageElementList", nt::MessageElementList, 16, 3, FieldEnum},
  {"MessageElementList : aname \"[\" decNumber \"]\" validType\t"
   "<< ast.MessageNewArrayOfBaseType(X[0], X[2], X[4]) >>",
   "MessageElementList", nt::MessageElementList, 17, 5, FieldArrayOfBase},
  {"MessageElementList : aname \"[\" decNumber \"]\" kwdStruct aname\t"
   "<< ast.MessageNewArrayOfStruct(X[0], X[2], X[5]) >>",
   "MessageElementList", nt::MessageElementList, 18, 6, FieldArrayOfStruct},
  {"MessageElementList : MessageElementList aname validType\t<< ast.MessageAppendElementList(X[0], X[1], X[2]) >>",
   "MessageElementList", nt::MessageElementList, 19, 3, AppendFieldBase},
  {"MessageElementList : MessageElementList aname kwdStruct aname\t"
   "<< ast.MessageAppendStructList(X[0], X[1], X[3]) >>",
   "MessageElementList", nt::MessageElementList, 20, 4, AppendFieldStruct},
  {"MessageElementList : MessageElementList aname kwdEnum aname\t"
   "<< ast.MessageAppendEnumList(X[0], X[1], X[3]) >>",
   "MessageElementList", nt::MessageElementList, 21, 4, AppendFieldEnum},
  {"MessageElementList : MessageElementList aname \"[\" decNumber \"]\" validType\t"
   "<< ast.MessageAppendArrayOfBaseType(X[0], X[1], X[3], X[5]) >>",
   "MessageElementList", nt::MessageElementList, 22, 6, AppendFieldArrayOfBase},
  {"MessageElementList : MessageElementList aname \"[\" decNumber \"]\" kwdStruct aname\t"
   "<< ast.MessageAppendArrayOfStruct(X[0], X[1], X[3], X[6]) >>",
   "MessageElementList", nt::MessageElementList, 23, 7, AppendFieldArrayOfStruct},
  {"Enum : kwdEnum aname validType \"{\" EnumElementList \"}\"\t<< ast.NewEnum(X[1], X[2], X[4]) >>",
   "Enum", nt::Enum, 24, 6, Enum},
  {"EnumElementList : aname decNumber\t<< ast.NewEnumValueList(X[0], X[1]) >>",
   "EnumElementList", nt::EnumElementList, 25, 2, EnumValues},
  {"EnumElementList : aname hexNumber\t<< ast.NewEnumValueList(X[0], X[1]) >>",
   "EnumElementList", nt::EnumElementList, 26, 2, EnumValues},
  {"EnumElementList : EnumElementList aname decNumber\t<< ast.AppendEnumValueList(X[0], X[1], X[2]) >>",
   "EnumElementList", nt::EnumElementList, 27, 3, AppendEnumValue},
  {"EnumElementList : EnumElementList aname hexNumber\t<< ast.AppendEnumValueList(X[0], X[1], X[2]) >>",
   "EnumElementList", nt::EnumElementList, 28, 3, AppendEnumValue},
}};
// clang-format on

}  // namespace tavrel::parser
