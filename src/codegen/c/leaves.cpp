/*
 * Flattens one message field into its scalars, appended in declaration order, with array entries
 * by rising index.
 */
#include "codegen/c/leaves.hpp"

#include <type_traits>
#include <variant>

namespace tavrel::codegen::c {

namespace {

// Goes one level deep, as members are base types. A bool member is not marked boolField; that mark
// is kept for a bool standing directly in the message.
void AppendMembers(const ast::StructType& def, const std::string& prefix, std::vector<Leaf>& out) {
  for (const ast::BaseType& member : def.Elements) {
    out.push_back({member.Type(), prefix + "." + std::string(member.Name()), false});
  }
}

}  // namespace

void AppendLeaves(const ast::Element& field, std::vector<Leaf>& out) {
  std::string name(ast::Name(field));
  std::visit(
      [&](const auto& f) {
        using F = std::decay_t<decltype(f)>;
        if constexpr (std::is_same_v<F, ast::BaseType>) {
          out.push_back({f.Type(), name, f.Type() == ast::BaseKind::kBool});
        } else if constexpr (std::is_same_v<F, ast::EnumElement>) {
          out.push_back({f.ValidType(), name, false});
        } else if constexpr (std::is_same_v<F, ast::StructElement>) {
          AppendMembers(f.Struct(), name, out);
        } else {
          static_assert(std::is_same_v<F, ast::ArrayType>);
          // An array of length 2 named q with struct members a and b yields q[0].a, q[0].b,
          // q[1].a, q[1].b.
          for (int64_t j = 0; j < f.Length; ++j) {
            std::string entry = name + "[" + std::to_string(j) + "]";
            if (const auto* base = std::get_if<ast::BaseType>(&f.MyContentKind)) {
              out.push_back({base->Type(), std::move(entry), false});
            } else {
              AppendMembers(*std::get<ast::StructRef>(f.MyContentKind), entry, out);
            }
          }
        }
      },
      field);
}

}  // namespace tavrel::codegen::c
