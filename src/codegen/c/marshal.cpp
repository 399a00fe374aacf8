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
#include "util/panic.hpp"
#include "wire/scalars.hpp"

namespace tavrel::codegen::c {

namespace {

std::string Advance(int64_t size) { return " buf = buf + " + std::to_string(size) + ";\n"; }

// One fixed piece of a scalar's line in a block of its own, padded, so
// that the whole block is copied with moves of a size known when compiled.
struct Piece {
  static constexpr std::size_t kPad = 64;
  char text[kPad] = {};
  std::size_t size = 0;

  Piece() = default;
  explicit Piece(std::string_view s) : size(s.size()) {
    if (s.size() > kPad) util::Panic("marshal: a piece of text longer than its block");
    s.copy(text, s.size());
  }
};

// The text around the member access of one scalar, per base type, with the
// advance of the buffer pointer: built once, each line then takes three
// copies.
struct ScalarText {
  Piece storeHead, storeTail, loadHead, loadTail;
};

const ScalarText& TextOf(wire::BaseKind kind) {
  static const std::array<ScalarText, wire::kBaseTypes.size()> table = [] {
    std::array<ScalarText, wire::kBaseTypes.size()> t;
    for (const wire::BaseTypeRow& row : wire::kBaseTypes) {
      ScalarText& text = t[static_cast<std::size_t>(row.kind)];
      std::string type(row.cType);
      text.storeHead = Piece(" { " + type + " v = m->");
      text.storeTail = Piece("; memcpy(buf, &v, sizeof v); }\n" + Advance(row.size));
      if (row.encoding == wire::Encoding::kBool) {
        // Any byte but 0 is true: a copied byte 2 would be an invalid bool.
        text.loadHead = Piece(" m->");
        text.loadTail = Piece(" = (*buf != 0);\n" + Advance(row.size));
      } else {
        text.loadHead = Piece(" { " + type + " v; memcpy(&v, buf, sizeof v); m->");
        text.loadTail = Piece(" = v; }\n" + Advance(row.size));
      }
    }
    return t;
  }();
  return table[static_cast<std::size_t>(kind)];
}

void Put(util::BlockText& out, const Piece& piece) { out.PutPadded(piece.text, piece.size); }

}  // namespace

void WriteMarshal(util::BlockText& out, const ast::Message& m, std::string& path) {
  // First, so that a message too large for a frame stops before any of its
  // lines are built.
  std::string_view dlc = CanDLC(m.Size());
  Append(out, "\nuint32_t marshal_message_", m.Name, "(uint8_t *buf, const message_", m.Name, " * const m){\n");
  wire::ForEachScalar(m, path, [&](const wire::ScalarView& s) {
    if (s.boolField()) {
      // The store text of a single bool field (template "marshalbool").
      out.Put("\n if (m->");
      out.Put(s.path);
      out.Put(" == false) {\n    *buf = 0;\n } else {\n    *buf = 1;\n }\n buf = buf + 1;\n");
      return;
    }
    const ScalarText& text = TextOf(s.kind);
    Put(out, text.storeHead);
    out.Put(s.path);
    Put(out, text.storeTail);
  });
  Append(out, " return ", dlc, ";\n}\n");
}

void WriteUnmarshal(util::BlockText& out, const ast::Message& m, std::string& path) {
  Append(out, "\nvoid unmarshal_message_", m.Name, "(message_", m.Name, " * const m, const uint8_t *buf){\n");
  wire::ForEachScalar(m, path, [&](const wire::ScalarView& s) {
    const ScalarText& text = TextOf(s.kind);
    Put(out, text.loadHead);
    out.Put(s.path);
    Put(out, text.loadTail);
  });
  out.Put("}\n");
}

}  // namespace tavrel::codegen::c
