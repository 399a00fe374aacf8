#include "ast/enum.hpp"

#include <string>

namespace tavrel::ast {

EnumRef NewEnum(std::string_view name, std::string_view validType, EnumValueList values) {
  return std::make_shared<const EnumType>(std::string(name), BaseKindOf(validType), std::move(values));
}

EnumValueList NewEnumValueList(std::string_view name, std::string_view value) {
  return AppendEnumValueList({}, name, value);
}

EnumValueList AppendEnumValueList(EnumValueList list, std::string_view name, std::string_view value) {
  list.push_back(EnumValue{std::string(name), std::string(value)});
  return list;
}

}  // namespace tavrel::ast
