#include "ast/structs.hpp"

#include <string>

#include "ast/ast.hpp"
#include "ast/tavrel.hpp"
#include "ast/fault.hpp"

namespace tavrel::ast {

int64_t StructType::SizeOf(const std::vector<BaseType>& members) {
  int64_t size = 0;
  for (const BaseType& member : members) size = SatAdd(size, member.Size());
  return size;
}

StructRef NewStruct(Registries& reg, Word name, MemberList members) {
  // One definition per name, so that every field and every generator sees
  // the same members.
  if (StructRef earlier = reg.definedStructs.Find(name.text)) {
    // Thrown before the new definition is built, so the registry still holds the earlier one.
    throw CheckFailure("name of struct " + std::string(name.text) + " is not unique",
                       {FaultKind::kStructNotUnique, name.at, earlier->NameAt, earlier->NameAt, 0});
  }
  auto def = std::make_shared<const StructType>(std::string(name.text), std::move(members), name.at);
  // Put replaces a known name in place, so the uniqueness check has to come first.
  reg.definedStructs.Put(def);
  return def;
}

MemberList StructNewElementList(Word name, Word kind) { return StructAppendElementList({}, name, kind); }

MemberList StructAppendElementList(MemberList list, Word name, Word kind) {
  list.emplace_back(name.text, wire::BaseKindOf(kind.text), name.at);
  return list;
}

}  // namespace tavrel::ast
