#include "ast/structs.hpp"

#include <string>

#include "ast/ast.hpp"
#include "ast/tavrel.hpp"
#include "util/failure.hpp"

namespace tavrel::ast {

int64_t StructType::Size() const {
  int64_t size = 0;
  for (const BaseType& member : Elements) size = SatAdd(size, member.Size());
  return size;
}

StructRef NewStruct(Registries& reg, std::string_view name, MemberList members) {
  // One definition per name, so that every field and every generator sees
  // the same members.
  if (reg.definedStructs.Find(name)) {
    throw util::Failure("name of struct " + std::string(name) + " is not unique");
  }
  auto def = std::make_shared<const StructType>(std::string(name), std::move(members));
  reg.definedStructs.Put(def);
  return def;
}

MemberList StructNewElementList(std::string_view name, std::string_view kind) {
  return StructAppendElementList({}, name, kind);
}

MemberList StructAppendElementList(MemberList list, std::string_view name, std::string_view kind) {
  list.emplace_back(std::string(name), BaseKindOf(kind));
  return list;
}

}  // namespace tavrel::ast
