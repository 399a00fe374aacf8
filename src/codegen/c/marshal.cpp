// Marshal and unmarshal functions: the fields end to end in host byte order,
// copied with memcpy so that no access depends on the alignment of the frame
// buffer.
#include <array>
#include <cstddef>
#include <string>
#include <string_view>

#include "codegen/c/dlc.hpp"
#include "codegen/c/sections.hpp"
#include "codegen/c/text.hpp"
#include "wire/scalars.hpp"

namespace tavrel::codegen::c {

namespace {

std::string Advance(int64_t size) { return " buf = buf + " + std::to_string(size) + ";\n"; }

// The text around the member access of one scalar, per base type, with the
// advance of the buffer pointer: built once, each line then takes three
// appends.
struct ScalarText {
  std::string storeHead, storeTail, loadHead, loadTail;
};

const ScalarText& TextOf(wire::BaseKind kind) {
  static const std::array<ScalarText, wire::kBaseTypes.size()> table = [] {
    std::array<ScalarText, wire::kBaseTypes.size()> t;
    for (const wire::BaseTypeRow& row : wire::kBaseTypes) {
      ScalarText& text = t[static_cast<std::size_t>(row.kind)];
      std::string type(row.cType);
      text.storeHead = " { " + type + " v = m->";
      text.storeTail = "; memcpy(buf, &v, sizeof v); }\n" + Advance(row.size);
      if (row.encoding == wire::Encoding::kBool) {
        // Any byte but 0 is true: a copied byte 2 would be an invalid bool.
        text.loadHead = " m->";
        text.loadTail = " = (*buf != 0);\n" + Advance(row.size);
      } else {
        text.loadHead = " { " + type + " v; memcpy(&v, buf, sizeof v); m->";
        text.loadTail = " = v; }\n" + Advance(row.size);
      }
    }
    return t;
  }();
  return table[static_cast<std::size_t>(kind)];
}

// The store text of a single bool field (template "marshalbool").
constexpr std::string_view kBoolStoreHead = "\n if (m->";
constexpr std::string_view kBoolStoreTail = " == false) {\n    *buf = 0;\n } else {\n    *buf = 1;\n }\n buf = buf + 1;\n";

}  // namespace

void WriteMarshal(util::BlockText& out, const ast::Message& m, std::string& path) {
  // First, so that a message too large for a frame stops before any of its
  // lines are built.
  std::string_view dlc = CanDLC(m.Size());
  Append(out, "\nuint32_t marshal_message_", m.Name, "(uint8_t *buf, const message_", m.Name, " * const m){\n");
  wire::ForEachScalar(m, path, [&](const wire::ScalarView& s) {
    const ScalarText& text = TextOf(s.kind);
    const bool boolField = s.boolField();
    out.Put(boolField ? kBoolStoreHead : std::string_view(text.storeHead));
    out.Put(s.path);
    out.Put(boolField ? kBoolStoreTail : std::string_view(text.storeTail));
  });
  Append(out, " return ", dlc, ";\n}\n");
}

void WriteUnmarshal(util::BlockText& out, const ast::Message& m, std::string& path) {
  Append(out, "\nvoid unmarshal_message_", m.Name, "(message_", m.Name, " * const m, const uint8_t *buf){\n");
  wire::ForEachScalar(m, path, [&](const wire::ScalarView& s) {
    const ScalarText& text = TextOf(s.kind);
    out.Put(text.loadHead);
    out.Put(s.path);
    out.Put(text.loadTail);
  });
  out.Put("}\n");
}

}  // namespace tavrel::codegen::c
