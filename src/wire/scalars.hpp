#pragma once
// A message as it travels: its fields flattened into the scalars on the
// wire, end to end in definition order with no padding (structs member by
// member, arrays entry by entry), each at its byte offset. The C generator's
// marshal functions, the DBC signals and the documents all read this one
// walk, so they agree on order, types and offsets by construction.
#include <charconv>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>
#include <vector>

#include "ast/messages.hpp"
#include "wire/basetype.hpp"

namespace tavrel::wire {

// One scalar as the walk shows it. `Path` is the member access below the
// record (x, p.a, q[2], q[2].a): a std::string in a stored Scalar, a view of
// the field's name or of the walk's buffer, valid during the visit only, in
// a ScalarView.
template <class Path>
struct BasicScalar {
  Path path;
  BaseKind kind;                            // the base type it travels as
  int64_t offset;                           // bytes from the start of the payload
  std::size_t field;                        // index of the message field it belongs to
  bool whole;                               // it is the whole field: a base-type or enum field
  const ast::EnumType* enumType = nullptr;  // the enum of an enum field
  const ast::BaseType* member = nullptr;    // the struct member it is, if any

  int64_t size() const { return Row(kind).size; }
  // A field of base type bool, the one scalar the C marshal function
  // stores with a template of its own.
  bool boolField() const { return whole && enumType == nullptr && Row(kind).encoding == Encoding::kBool; }
};

using Scalar = BasicScalar<std::string>;
using ScalarView = BasicScalar<std::string_view>;

namespace detail {

// Writes `text` at byte `at` of the walk's buffer, which only grows (its
// size is a capacity here, not the length of a path); answers the end.
inline std::size_t PutAt(std::string& buffer, std::size_t at, std::string_view text) {
  if (buffer.size() < at + text.size()) {
    buffer.resize(2 * (at + text.size()));
  }
  text.copy(buffer.data() + at, text.size());
  return at + text.size();
}

}  // namespace detail

// Calls visit(const ScalarView&) for every scalar of `m`, in wire order.
// The paths are built in `path`, one buffer for the whole walk: a caller
// that keeps the buffer across messages walks them without allocating.
template <class Visit>
void ForEachScalar(const ast::Message& m, std::string& path, Visit&& visit) {
  int64_t offset = 0;
  // The members of a struct below the path built so far, `stem` bytes.
  auto members = [&](const ast::StructType& def, std::size_t index, std::size_t stem) {
    for (const ast::BaseType& member : def.Elements) {
      const std::size_t end = detail::PutAt(path, detail::PutAt(path, stem, "."), member.Name());
      visit(ScalarView{std::string_view(path.data(), end), member.Type(), offset, index, false, nullptr, &member});
      offset += member.Size();
    }
  };
  for (std::size_t i = 0; i < m.Elements.size(); ++i) {
    const ast::Element& field = m.Elements[i];
    // A whole field's path is its name: no copy into the buffer.
    if (const auto* base = std::get_if<ast::BaseType>(&field)) {
      visit(ScalarView{base->Name(), base->Type(), offset, i, true});
      offset += base->Size();
    } else if (const auto* e = std::get_if<ast::EnumElement>(&field)) {
      visit(ScalarView{e->Name(), e->ValidType(), offset, i, true, &e->Enum()});
      offset += e->Size();
    } else if (const auto* s = std::get_if<ast::StructElement>(&field)) {
      members(s->Struct(), i, detail::PutAt(path, 0, s->Name()));
    } else {
      const auto& array = std::get<ast::ArrayType>(field);
      const auto* entry = std::get_if<BaseKind>(&array.MyContentKind);
      const std::size_t stem = detail::PutAt(path, 0, array.Name());
      // Every entry is at least one byte, and a message at most 64: the
      // loop is bounded by the payload, not by the length.
      for (int64_t j = 0; j < array.Length; ++j) {
        char digits[24];
        digits[0] = '[';
        char* end = std::to_chars(digits + 1, digits + sizeof digits - 1, j).ptr;
        *end++ = ']';
        const std::size_t pathEnd =
            detail::PutAt(path, stem, std::string_view(digits, static_cast<std::size_t>(end - digits)));
        if (entry != nullptr) {
          visit(ScalarView{std::string_view(path.data(), pathEnd), *entry, offset, i, false});
          offset += Row(*entry).size;
        } else {
          members(*std::get<ast::StructRef>(array.MyContentKind), i, pathEnd);
        }
      }
    }
  }
}

// Items laid end to end from offset 0 (the fields of a message, the
// members of a struct), each with its offset.
template <class T>
struct Placed {
  const T* item;
  int64_t offset;
};
template <class T, class SizeOf>
std::vector<Placed<T>> EndToEnd(const std::vector<T>& items, SizeOf sizeOf) {
  std::vector<Placed<T>> out;
  out.reserve(items.size());
  int64_t offset = 0;
  for (const T& item : items) {
    out.push_back({&item, offset});
    offset += sizeOf(item);
  }
  return out;
}

// The members of a struct with their offsets in it.
inline std::vector<Placed<ast::BaseType>> Members(const ast::StructType& s) {
  return EndToEnd(s.Elements, [](const ast::BaseType& b) { return b.Size(); });
}

// Every scalar of a message, in wire order, with paths of their own.
std::vector<Scalar> Scalars(const ast::Message& m);

// The path with every member access and index joined by underscores:
// corners[1].x becomes corners_1_x. Names hold no '.', '[' or ']', so
// distinct paths of one field stay distinct.
std::string Underscored(std::string_view path);

}  // namespace tavrel::wire
