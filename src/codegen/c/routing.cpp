// The routing tables, the identifiers of the LEFT and of the RIGHT
// messages, and the lookup that answers a message's buses from them.
#include <cstddef>
#include <string>

#include "codegen/c/sections.hpp"
#include "codegen/c/text.hpp"

namespace tavrel::codegen::c {

namespace {

struct Table {
  std::string entries;  // decimal identifiers, comma separated
  std::size_t length = 0;
};

Table RoutingTable(const std::vector<ast::Message>& messages, std::string_view tag) {
  Table table;
  for (const ast::Message& m : messages) {
    if (m.RouteTag == tag) {
      Append(table.entries, table.length == 0 ? "" : ",", std::to_string(m.MessageID));
      ++table.length;
    }
  }
  return table;
}

}  // namespace

void WriteRouting(std::string& out, const std::vector<ast::Message>& messages) {
  Table left = RoutingTable(messages, "LEFT");
  Table right = RoutingTable(messages, "RIGHT");
  Append(out, "\nconst uint32_t left_routing[] = {", left.entries, "};\n");
  // No line break: the lookup's first newline ends this line.
  Append(out, "const uint32_t right_routing[] = {", right.entries, "};");
  Append(out,
         "\nuint8_t tavrel_get_routing_target(const uint32_t messageid){\n"
         "\tfor (int i = 0;i < ",
         std::to_string(left.length),
         ";i++) {\n"
         "\t\tif (messageid == left_routing[i]){\n"
         "\t\t\treturn CAN_LEFT;\n"
         "\t\t}\n"
         "\t}\n"
         "\tfor (int i = 0;i < ",
         std::to_string(right.length),
         ";i++) {\n"
         "\t\tif (messageid == right_routing[i]){\n"
         "\t\t\treturn CAN_RIGHT;\n"
         "\t\t}\n"
         "\t}\n"
         "\treturn CAN_LEFT | CAN_RIGHT;\n"
         "}\n");
}

}  // namespace tavrel::codegen::c
