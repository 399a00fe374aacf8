#pragma once
// A message as it travels: its fields flattened into the scalars on the
// wire, end to end in definition order with no padding (structs member by
// member, arrays entry by entry), each at its byte offset. The C generator's
// marshal functions, the DBC signals and the documents all read this one
// walk, so they agree on order, types and offsets by construction.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "ast/messages.hpp"

namespace tavrel::layout {

struct Scalar {
  std::string path;                          // member access below the record: x, p.a, q[2], q[2].a
  ast::BaseKind kind;                        // the base type it travels as
  int64_t offset;                            // bytes from the start of the payload
  std::size_t field;                         // index of the message field it belongs to
  bool whole;                                // it is the whole field: a base-type or enum field
  const ast::EnumType* enumType = nullptr;   // the enum of an enum field

  int64_t size() const { return ast::Row(kind).size; }
  // A field of base type bool, the one scalar the C marshal function
  // stores with a template of its own.
  bool boolField() const { return whole && enumType == nullptr && kind == ast::BaseKind::kBool; }
};

// The scalars of one field, appended to `out`; the first at `offset`.
// Returns the offset after the field.
int64_t AppendScalars(const ast::Element& field, std::size_t index, int64_t offset, std::vector<Scalar>& out);

// Every scalar of a message, in wire order.
std::vector<Scalar> Scalars(const ast::Message& m);

// The path with every member access and index joined by underscores:
// corners[1].x becomes corners_1_x. Names hold no '.', '[' or ']', so
// distinct paths of one field stay distinct.
std::string Underscored(const std::string& path);

}  // namespace tavrel::layout
