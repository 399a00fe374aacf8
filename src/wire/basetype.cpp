#include "wire/basetype.hpp"

#include <string>

#include "util/panic.hpp"

namespace tavrel::wire {

namespace {

// Row(kind) indexes the table by kind.
constexpr bool RowsInKindOrder() {
  for (std::size_t i = 0; i < kBaseTypes.size(); ++i) {
    if (static_cast<std::size_t>(kBaseTypes[i].kind) != i) return false;
  }
  return true;
}
// A row out of enum order stops the build instead of giving Row another type's data.
static_assert(RowsInKindOrder());

}  // namespace

std::optional<BaseKind> FindBaseKind(std::string_view word) {
  // Every field of a base type comes here. Size and last character tell
  // the words apart, so at most one is compared whole.
  if (word.empty()) return std::nullopt;
  for (const BaseTypeRow& row : kBaseTypes) {
    if (row.word.size() == word.size() && row.word.back() == word.back() && row.word == word) return row.kind;
  }
  return std::nullopt;
}

BaseKind BaseKindOf(std::string_view word) {
  if (std::optional<BaseKind> kind = FindBaseKind(word)) return *kind;
  util::Panic("Undefined size of basetype " + std::string(word));
}

}  // namespace tavrel::wire
