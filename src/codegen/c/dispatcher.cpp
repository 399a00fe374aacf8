// The receive side of the source: one buffer shared by the received
// messages, and the dispatcher that decodes a frame into it and calls the
// message's handler.
#include <cstdio>
#include <string>

#include "codegen/c/sections.hpp"
#include "codegen/c/text.hpp"
#include "wire/identifier.hpp"

namespace tavrel::codegen::c {

namespace {

// A mask as the dispatcher writes it: eight upper-case hexadecimal digits.
std::string Hex8(uint32_t mask) {
  char text[11];
  std::snprintf(text, sizeof text, "0x%08X", static_cast<unsigned>(mask));
  return text;
}

// The handler call is `handler` NAME "(&work_buffer." NAME `arguments`.
void WriteCase(util::BlockText& out, const ast::Message& m, std::string_view handler, std::string_view arguments) {
  Append(out, "    case messageID_", m.Name, ":\n");
  Append(out, "      unmarshal_message_", m.Name, "(&work_buffer.", m.Name, ", buf);\n");
  Append(out, "      ", handler, m.Name, "(&work_buffer.", m.Name, arguments, "\n");
  out.Put("      break;\n");
}

}  // namespace

void WriteReceiveBuffer(util::BlockText& out, const std::vector<ast::Message>& messages, const ReceiveSet& receive) {
  out.Put("\nunion {\n");
  for (const ast::Message& m : messages) {
    if (receive.Has(m)) {
      Append(out, "  message_", m.Name, " ", m.Name, ";\n");
      out.Pass();
    }
  }
  out.Put("} work_buffer;\n");
}

void WriteDispatcher(util::BlockText& out, const std::vector<ast::Message>& messages, const ReceiveSet& receive) {
  out.Put("\nvoid dispatch_message(const uint32_t message_id, const uint8_t *buf){\n");
  bool anySourced = false;
  for (const ast::Message& m : messages) {
    anySourced = anySourced || (m.NodeIDinMessageID && receive.Has(m));
  }
  if (anySourced) {
    Append(out, "  uint32_t smid = message_id & ", Hex8(wire::kSourcedMatch), ";\n",
           "  uint32_t source = message_id & ", Hex8(wire::kSourceBits), ";\n",
           "  switch (smid) {\n");
    for (const ast::Message& m : messages) {
      if (m.NodeIDinMessageID && receive.Has(m)) {
        WriteCase(out, m, "handle_sourced_message_", ", source);");
        out.Pass();
      }
    }
    out.Put("  }\n");
  }
  out.Put("  switch (message_id) {\n");
  for (const ast::Message& m : messages) {
    if (!m.NodeIDinMessageID && receive.Has(m)) {
      WriteCase(out, m, "handle_message_", ");");
      out.Pass();
    }
  }
  out.Put("  }\n}\n");
}

}  // namespace tavrel::codegen::c
