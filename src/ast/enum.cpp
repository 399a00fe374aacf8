/*
 * Grows enumerator lists one entry at a time, then wraps the finished list in a shared immutable
 * definition.
 */
#include "ast/enum.hpp"

#include <string>

namespace tavrel::ast {

EnumRef NewEnum(Word name, Word validType, EnumValueList values) {
  return std::make_shared<const EnumType>(std::string(name.text), wire::BaseKindOf(validType.text), std::move(values),
                                          name.at, validType.at);
}

EnumValueList NewEnumValueList(Word name, Word value) { return AppendEnumValueList({}, name, value); }

// Move the list in when extending it; passing an lvalue copies every earlier enumerator.
EnumValueList AppendEnumValueList(EnumValueList list, Word name, Word value) {
  list.push_back(EnumValue{std::string(name.text), std::string(value.text), Span32(name.at), Span32(value.at)});
  return list;
}

}  // namespace tavrel::ast
