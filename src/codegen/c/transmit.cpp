// Transmit functions: marshal a message into a free frame and hand it to
// the driver for the buses of its route tag.
#include <string>

#include "codegen/c/sections.hpp"
#include "codegen/c/text.hpp"
#include "wire/message.hpp"

namespace tavrel::codegen::c {

void WriteTransmit(util::BlockText& out, const ast::Message& m) {
  const std::string& n = m.Name;
  std::string_view mask = RoutingMask(wire::RouteOf(m));
  Append(out, "\nvoid send_message_", n, "(const message_", n, " * const m){\n");
  out.Put("\tfd_can_q_msg_t *msg;\n\n");
  out.Put("\tmsg = fd_can_alloc_tx_msg();\n");
  out.Put("\tif (msg != NULL) {\n");
  Append(out, "\t\tmsg->id = messageID_", n, m.NodeIDinMessageID ? " | nodeId;\n" : ";\n");
  Append(out, "\t\tmsg->length = marshal_message_", n, "(msg->data, m);\n");
  Append(out, "\t\tfd_can_write(msg, ", mask, ");\n");
  out.Put("\t}\n}\n");
}

}  // namespace tavrel::codegen::c
