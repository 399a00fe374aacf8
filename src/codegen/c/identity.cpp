// The node-identity block: the node's number, fixed by the first
// init_tavrel call, and its getter.
#include "codegen/c/sections.hpp"

namespace tavrel::codegen::c {

void WriteNodeIdentity(util::BlockText& out) {
  out.Put(
      "\nstatic int8_t nodeId = -1;\n"
      "\nvoid init_tavrel(uint8_t i){\n"
      "    if (nodeId == -1) {\n"
      "       nodeId = i;\n"
      "    }\n"
      "}\n"
      "\nint8_t my_node_id(){\n"
      "\treturn nodeId;\n"
      "}\n");
}

}  // namespace tavrel::codegen::c
