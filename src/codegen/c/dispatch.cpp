// The firmware-facing part of the source: node identity, receive buffer and
// dispatcher, transmit functions, routing tables and their lookup.
#include <cstddef>
#include <string>

#include "codegen/c/sections.hpp"
#include "codegen/c/text.hpp"
#include "util/panic.hpp"

namespace tavrel::codegen::c {

namespace {

// Chooses the mask text that WriteTransmit places in the fd_can_write call. An untagged message
// goes out on both buses, which agrees with the generated lookup's answer for an identifier in
// neither table. A tag other than LEFT or RIGHT panics.
std::string_view RoutingMask(const ast::Message& m) {
  if (m.RouteTag.empty()) {
    return "CAN_LEFT | CAN_RIGHT";
  }
  if (m.RouteTag == "LEFT") {
    return "CAN_LEFT";
  }
  if (m.RouteTag == "RIGHT") {
    return "CAN_RIGHT";
  }
  util::Panic("Unknown RoutTag");
}

// The unmarshal line has to come before handlerCall, because the handler is given a pointer into
// work_buffer and would otherwise read what an earlier message left there. handlerCall is a whole
// statement with its semicolon.
void WriteCase(std::string& out, const ast::Message& m, std::string_view handlerCall) {
  Append(out, "    case messageID_", m.Name, ":\n");
  Append(out, "      unmarshal_message_", m.Name, "(&work_buffer.", m.Name, ", buf);\n");
  Append(out, "      ", handlerCall, "\n");
  out += "      break;\n";
}

// The identifiers of the messages tagged `tag`, decimal, comma separated;
// `count` receives how many there are.
std::string RoutingEntries(const std::vector<ast::Message>& messages, std::string_view tag, size_t& count) {
  std::string entries;
  count = 0;
  for (const ast::Message& m : messages) {
    // An untagged message matches neither LEFT nor RIGHT and so is listed in no table.
    if (m.RouteTag == tag) {
      Append(entries, count == 0 ? "" : ",", std::to_string(m.MessageID));
      ++count;
    }
  }
  return entries;
}

}  // namespace

// In the generated C, -1 marks the node number as unset; once init_tavrel has stored another
// value, later calls leave it alone.
void WriteNodeIdentity(std::string& out) {
  out +=
      "\nstatic int8_t nodeId = -1;\n"
      "\nvoid init_tavrel(uint8_t i){\n"
      "    if (nodeId == -1) {\n"
      "       nodeId = i;\n"
      "    }\n"
      "}\n"
      "\nint8_t my_node_id(){\n"
      "\treturn nodeId;\n"
      "}\n";
}

// The members are chosen by the same receive.Has test as the dispatcher's cases, since each case
// names its member of work_buffer. Being a union, it holds one decoded message at a time.
void WriteReceiveBuffer(std::string& out, const std::vector<ast::Message>& messages, const ReceiveSet& receive) {
  out += "\nunion {\n";
  for (const ast::Message& m : messages) {
    if (receive.Has(m)) {
      Append(out, "  message_", m.Name, " ", m.Name, ";\n");
    }
  }
  out += "} work_buffer;\n";
}

void WriteDispatcher(std::string& out, const std::vector<ast::Message>& messages, const ReceiveSet& receive) {
  out += "\nvoid dispatch_message(const uint32_t message_id, const uint8_t *buf){\n";
  bool anySourced = false;
  for (const ast::Message& m : messages) {
    anySourced = anySourced || (m.NodeIDinMessageID && receive.Has(m));
  }
  // The masking and its switch are written only when a received message carries its sender. An
  // identifier 0x1235 splits into smid 0x1230, which selects the case, and source 5, which goes to
  // the handler.
  if (anySourced) {
    out +=
        "  uint32_t smid = message_id & 0x1FFFFFF0;\n"
        "  uint32_t source = message_id & 0x0000000F;\n"
        "  switch (smid) {\n";
    for (const ast::Message& m : messages) {
      if (m.NodeIDinMessageID && receive.Has(m)) {
        WriteCase(out, m, "handle_sourced_message_" + m.Name + "(&work_buffer." + m.Name + ", source);");
      }
    }
    out += "  }\n";
  }
  // Messages without a sender are matched on the whole identifier, low four bits included.
  out += "  switch (message_id) {\n";
  for (const ast::Message& m : messages) {
    if (!m.NodeIDinMessageID && receive.Has(m)) {
      WriteCase(out, m, "handle_message_" + m.Name + "(&work_buffer." + m.Name + ");");
    }
  }
  out += "  }\n}\n";
}

void WriteTransmit(std::string& out, const ast::Message& m) {
  const std::string& n = m.Name;
  std::string_view mask = RoutingMask(m);
  Append(out, "\nvoid send_message_", n, "(const message_", n, " * const m){\n");
  out += "\tfd_can_q_msg_t *msg;\n\n";
  out += "\tmsg = fd_can_alloc_tx_msg();\n";
  out += "\tif (msg != NULL) {\n";
  // The sender's number fills the low bits that the dispatcher masks off: 0x1230 sent by node 5
  // becomes 0x1235.
  Append(out, "\t\tmsg->id = messageID_", n, m.NodeIDinMessageID ? " | nodeId;\n" : ";\n");
  Append(out, "\t\tmsg->length = marshal_message_", n, "(msg->data, m);\n");
  Append(out, "\t\tfd_can_write(msg, ", mask, ");\n");
  out += "\t}\n}\n";
}

void WriteRouting(std::string& out, const std::vector<ast::Message>& messages) {
  size_t leftLength = 0;
  size_t rightLength = 0;
  std::string left = RoutingEntries(messages, "LEFT", leftLength);
  std::string right = RoutingEntries(messages, "RIGHT", rightLength);
  Append(out, "\nconst uint32_t left_routing[] = {", left, "};\n");
  // No line break: the lookup's first newline ends this line.
  Append(out, "const uint32_t right_routing[] = {", right, "};");
  // The entry counts are printed as the loop bounds, so they must come from the same
  // RoutingEntries calls that filled the arrays. The left table is searched first.
  Append(out,
         "\nuint8_t tavrel_get_routing_target(const uint32_t messageid){\n"
         "\tfor (int i = 0;i < ",
         std::to_string(leftLength),
         ";i++) {\n"
         "\t\tif (messageid == left_routing[i]){\n"
         "\t\t\treturn CAN_LEFT;\n"
         "\t\t}\n"
         "\t}\n"
         "\tfor (int i = 0;i < ",
         std::to_string(rightLength),
         ";i++) {\n"
         "\t\tif (messageid == right_routing[i]){\n"
         "\t\t\treturn CAN_RIGHT;\n"
         "\t\t}\n"
         "\t}\n"
         "\treturn CAN_LEFT | CAN_RIGHT;\n"
         "}\n");
}

}  // namespace tavrel::codegen::c
