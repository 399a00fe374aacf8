#pragma once
// A message field flattened into the scalars that travel on the wire, in
// wire order. Marshal and unmarshal functions both walk these, so they agree
// on order, types and offsets by construction.
#include <string>
#include <vector>

#include "ast/ast.hpp"

namespace tavrel::codegen::c {

struct Leaf {
  ast::BaseKind kind;  // the base type it travels as
  std::string expr;    // member access below m->: x, p.a, q[2], q[2].a
  bool boolField;      // a message field of base type bool: the one case with its own store template
};

// Appends the leaves of `field` to `out`.
void AppendLeaves(const ast::Element& field, std::vector<Leaf>& out);

}  // namespace tavrel::codegen::c
