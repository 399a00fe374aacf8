#pragma once
// The closed set of message field variants, and the operations every
// element answers. Sizes saturate at the largest int64 so that an absurd
// message is still refused by the size check instead of wrapping.
#include <cstdint>
#include <limits>
#include <string_view>
#include <variant>

#include "ast/array.hpp"
#include "ast/basetype.hpp"
#include "ast/enum.hpp"
#include "ast/structs.hpp"

namespace tavrel::ast {

using Element = std::variant<BaseType, StructElement, EnumElement, ArrayType>;

// A large schema holds its fields by the hundred thousand; they are most of
// the peak memory of a run. 80 bytes on a 64-bit libstdc++, the names
// being views.
static_assert(sizeof(Element) <= 80, "a message field grew");

inline std::string_view Kind(const Element& e) {
  return std::visit([](const auto& v) { return v.Kind(); }, e);
}
inline std::string_view Name(const Element& e) {
  return std::visit([](const auto& v) { return v.Name(); }, e);
}
inline int64_t Size(const Element& e) {
  return std::visit([](const auto& v) { return v.Size(); }, e);
}
// Where the field's name stands in the input.
inline util::Span NameAt(const Element& e) {
  return std::visit([](const auto& v) { return v.NameAt; }, e);
}

// Saturating arithmetic on non-negative sizes. Inline: every size of a
// message and of its fields goes through them.
inline int64_t SatAdd(int64_t a, int64_t b) {
  constexpr int64_t kMax = std::numeric_limits<int64_t>::max();
  return a > kMax - b ? kMax : a + b;
}
inline int64_t SatMul(int64_t a, int64_t b) {
  constexpr int64_t kMax = std::numeric_limits<int64_t>::max();
  if (a == 0 || b == 0) return 0;
  return a > kMax / b ? kMax : a * b;
}

}  // namespace tavrel::ast
