/*
 * Sizes an array as length times entry size, from the base-type table or the struct definition,
 * saturating on overflow.
 */
#include "ast/array.hpp"

#include "ast/ast.hpp"

namespace tavrel::ast {

int64_t ArrayType::EntrySize() const {
  if (const auto* base = std::get_if<wire::BaseKind>(&MyContentKind)) return wire::Row(*base).size;
  return std::get<StructRef>(MyContentKind)->Size();
}

int64_t ArrayType::Size() const { return SatMul(Length, EntrySize()); }

}  // namespace tavrel::ast
