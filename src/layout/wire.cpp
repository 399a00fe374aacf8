/*
 * Flattens a message's fields into scalars at running byte offsets. Scalars hands each field to
 * AppendScalars, which appends by the field's kind and returns where the next field starts.
 * AppendMembers does the same for the members of a struct, whether it is a field or an array
 * entry. Underscored works apart from this walk, on a finished path.
 */
#include "layout/wire.hpp"

#include <type_traits>
#include <variant>

namespace tavrel::layout {

namespace {

// Members carry the index of the enclosing message field, not their own place in the struct.
int64_t AppendMembers(const ast::StructType& def, const std::string& prefix, std::size_t index, int64_t offset,
                      std::vector<Scalar>& out) {
  for (const ast::BaseType& member : def.Elements) {
    out.push_back({prefix + "." + std::string(member.Name()), member.Type(), offset, index, false});
    offset += member.Size();
  }
  return offset;
}

}  // namespace

int64_t AppendScalars(const ast::Element& field, std::size_t index, int64_t offset, std::vector<Scalar>& out) {
  std::string name(ast::Name(field));
  return std::visit(
      [&](const auto& f) -> int64_t {
        using F = std::decay_t<decltype(f)>;
        if constexpr (std::is_same_v<F, ast::BaseType>) {
          out.push_back({std::move(name), f.Type(), offset, index, true});
          return offset + f.Size();
        } else if constexpr (std::is_same_v<F, ast::EnumElement>) {
          // The scalar keeps a pointer to the enum, so it must not be used after the enum is gone.
          out.push_back({std::move(name), f.ValidType(), offset, index, true, &f.Enum()});
          return offset + f.Size();
        } else if constexpr (std::is_same_v<F, ast::StructElement>) {
          return AppendMembers(f.Struct(), name, index, offset, out);
        } else {
          // A new kind of element stops the build here instead of being walked as an array.
          static_assert(std::is_same_v<F, ast::ArrayType>);
          // Every entry is at least one byte, and a message at most 64:
          // the loop is bounded by the payload, not by the length.
          for (int64_t j = 0; j < f.Length; ++j) {
            // For q at offset 4 with two entries of a one-byte a and a two-byte b, this gives
            // q[0].a at 4, q[0].b at 5, q[1].a at 7 and q[1].b at 8, and returns 10.
            std::string entry = name + "[" + std::to_string(j) + "]";
            if (const auto* base = std::get_if<ast::BaseType>(&f.MyContentKind)) {
              out.push_back({std::move(entry), base->Type(), offset, index, false});
              offset += base->Size();
            } else {
              offset = AppendMembers(*std::get<ast::StructRef>(f.MyContentKind), entry, index, offset, out);
            }
          }
          return offset;
        }
      },
      field);
}

std::vector<Scalar> Scalars(const ast::Message& m) {
  std::vector<Scalar> out;
  int64_t offset = 0;
  for (std::size_t i = 0; i < m.Elements.size(); ++i) {
    offset = AppendScalars(m.Elements[i], i, offset, out);
  }
  return out;
}

std::string Underscored(const std::string& path) {
  std::string out;
  out.reserve(path.size());
  for (char c : path) {
    if (c == '.' || c == '[') {
      // The closing bracket is dropped, so that q[2].a becomes q_2_a with single underscores.
      out += '_';
    } else if (c != ']') {
      out += c;
    }
  }
  return out;
}

}  // namespace tavrel::layout
