#include "codegen/c/leaves.hpp"

#include <type_traits>
#include <variant>

#include "codegen/c/ctypes.hpp"

namespace tavrel::codegen::c {

namespace {

void AppendMembers(const ast::StructType& def, const std::string& prefix, std::vector<Leaf>& out) {
  for (const ast::BaseType& member : def.Elements) {
    out.push_back({CType(member.Kind()), prefix + "." + std::string(member.Name()), member.Size(), false});
  }
}

}  // namespace

void AppendLeaves(const ast::Element& field, std::vector<Leaf>& out) {
  std::string name(ast::Name(field));
  std::visit(
      [&](const auto& f) {
        using F = std::decay_t<decltype(f)>;
        if constexpr (std::is_same_v<F, ast::BaseType>) {
          out.push_back({CType(f.Kind()), name, f.Size(), f.Kind() == "bool"});
        } else if constexpr (std::is_same_v<F, ast::EnumElement>) {
          out.push_back({CType(f.ValidType()), name, f.Size(), false});
        } else if constexpr (std::is_same_v<F, ast::StructElement>) {
          AppendMembers(f.Struct(), name, out);
        } else {
          static_assert(std::is_same_v<F, ast::ArrayType>);
          for (int64_t j = 0; j < f.Length; ++j) {
            std::string entry = name + "[" + std::to_string(j) + "]";
            if (const auto* base = std::get_if<ast::BaseType>(&f.MyContentKind)) {
              out.push_back({CType(base->Kind()), std::move(entry), base->Size(), false});
            } else {
              AppendMembers(*std::get<ast::StructRef>(f.MyContentKind), entry, out);
            }
          }
        }
      },
      field);
}

}  // namespace tavrel::codegen::c
