// Marshal and unmarshal functions: the fields end to end in host byte order,
// copied with memcpy so that no access depends on the alignment of the frame
// buffer.
#include <string>
#include <vector>

#include "codegen/c/dlc.hpp"
#include "codegen/c/sections.hpp"
#include "codegen/c/text.hpp"
#include "layout/wire.hpp"

namespace tavrel::codegen::c {

namespace {

void WriteAdvance(std::string& out, int64_t size) { Append(out, " buf = buf + ", std::to_string(size), ";\n"); }

// The store text of a single bool field (template "marshalbool").
void WriteBoolStore(std::string& out, std::string_view name) {
  Append(out, "\n if (m->", name, " == false) {\n    *buf = 0;\n } else {\n    *buf = 1;\n }\n");
}

}  // namespace

void WriteMarshal(std::string& out, const ast::Message& m) {
  // First, so that a message too large for a frame stops before any of its
  // lines are built.
  std::string dlc = CanDLC(m.Size());
  Append(out, "\nuint32_t marshal_message_", m.Name, "(uint8_t *buf, const message_", m.Name, " * const m){\n");
  for (const layout::Scalar& leaf : layout::Scalars(m)) {
    const ast::BaseTypeRow& type = ast::Row(leaf.kind);
    if (leaf.boolField()) {
      WriteBoolStore(out, leaf.path);
    } else {
      Append(out, " { ", type.cType, " v = m->", leaf.path, "; memcpy(buf, &v, sizeof v); }\n");
    }
    WriteAdvance(out, type.size);
  }
  Append(out, " return ", dlc, ";\n}\n");
}

void WriteUnmarshal(std::string& out, const ast::Message& m) {
  Append(out, "\nvoid unmarshal_message_", m.Name, "(message_", m.Name, " * const m, const uint8_t *buf){\n");
  for (const layout::Scalar& leaf : layout::Scalars(m)) {
    const ast::BaseTypeRow& type = ast::Row(leaf.kind);
    if (leaf.kind == ast::BaseKind::kBool) {
      // Any byte but 0 is true: a copied byte 2 would be an invalid bool.
      Append(out, " m->", leaf.path, " = (*buf != 0);\n");
    } else {
      Append(out, " { ", type.cType, " v; memcpy(&v, buf, sizeof v); m->", leaf.path, " = v; }\n");
    }
    WriteAdvance(out, type.size);
  }
  out += "}\n";
}

}  // namespace tavrel::codegen::c
