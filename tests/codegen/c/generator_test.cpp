// Exact texts of the pieces of the generated header and source, and the
// behaviour of the generator as a whole. Whole files are compared in
// golden_test.cpp; that the generated C works is shown by
// roundtrip_test.cpp.
#include "codegen/c/generator.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "codegen/c/dlc.hpp"
#include "codegen/c/sections.hpp"
#include "parser/parser.hpp"

namespace {

namespace ast = tavrel::ast;
namespace cg = tavrel::codegen::c;
using tavrel::util::StringSink;

// The text a section function appends.
template <class Write>
std::string Written(const Write& write) {
  // The sink must outlive the writer put on top of it, so it is declared first. The text is read
  // with sink.str() after out.Finish() has ended the output; keep that order, since before Finish
  // the text need not be complete.
  StringSink sink;
  tavrel::util::BlockText out(sink);
  write(out);
  out.Finish();
  return sink.str();
}

// Searches in schema order, so the first message of that name wins. The result refers into
// t.Messages and is valid only while the caller's schema lives and its message list is unchanged.
// A name the schema lacks, such as a typo in a case table, throws and so fails the test instead of
// comparing against an unrelated message.
const ast::Message& Find(const ast::Tavrel& t, const std::string& name) {
  for (const ast::Message& m : t.Messages) {
    if (m.Name == name) {
      return m;
    }
  }
  throw std::runtime_error("no message " + name);
}

// Keeps the two generated texts apart, so a test can tell which of them a change has reached.
struct Output {
  std::string header, source;
};

// Runs both generator entry points on one schema with the same options, each into its own sink.
// The version string and the header name are fixed, so two results can differ only through the
// schema or the receive list. That is what lets tests compare whole outputs with each other.
Output Gen(const ast::Tavrel& t, const std::vector<std::string>& receive) {
  const cg::Options options{"v2.2.0", "node.h", receive};
  StringSink source, header;
  cg::GenerateHeader(t, options, header);
  cg::GenerateSource(t, options, source);
  return {header.str(), source.str()};
}

// Up to 8 bytes each size has its own code; above that CAN FD has only the steps 12, 16, 20, 24,
// 32, 48 and 64, and a size between two steps takes the larger one. The cases pair the last size
// that fits a step with the first that doesn't: 12 stays at 12 while 13 goes to 16, and 32 stays
// at 32 while 33 goes to 48.
TEST(CGenDLC, SmallestFrameLengthThatHoldsThePayload) {
  struct {
    int64_t size;
    const char* dlc;
  } cases[] = {
      {0, "FDCAN_DLC_BYTES_0"},   {1, "FDCAN_DLC_BYTES_1"},   {7, "FDCAN_DLC_BYTES_7"},
      {8, "FDCAN_DLC_BYTES_8"},   {9, "FDCAN_DLC_BYTES_12"},  {12, "FDCAN_DLC_BYTES_12"},
      {13, "FDCAN_DLC_BYTES_16"}, {16, "FDCAN_DLC_BYTES_16"}, {17, "FDCAN_DLC_BYTES_20"},
      {20, "FDCAN_DLC_BYTES_20"}, {21, "FDCAN_DLC_BYTES_24"}, {24, "FDCAN_DLC_BYTES_24"},
      {25, "FDCAN_DLC_BYTES_32"}, {32, "FDCAN_DLC_BYTES_32"}, {33, "FDCAN_DLC_BYTES_48"},
      {48, "FDCAN_DLC_BYTES_48"}, {49, "FDCAN_DLC_BYTES_64"}, {64, "FDCAN_DLC_BYTES_64"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(cg::CanDLC(c.size), c.dlc) << c.size;
  }
  // EXPECT_DEATH runs the call in a child process and matches its error output, so the test itself
  // goes on afterwards. 65 is one past the largest frame, and -1 shows that a negative size is
  // refused too, not rounded up to an empty frame.
  EXPECT_DEATH(cg::CanDLC(65), "Unsupported can message length");
  EXPECT_DEATH(cg::CanDLC(-1), "Unsupported can message length");
}

// The whole headers are golden files (golden_test.cpp: prototypes.h,
// declarations.h); what the golden files cannot show is that the header
// is the same whatever the node receives.
TEST(CGenHeader, DoesNotDependOnTheReceiveList) {
  // The schema mixes plain messages with a sourced one (the s after the identifier) and lists them
  // out of alphabetical and numerical order. The header made for an empty receive list is the
  // reference for one that names all messages and one that names just the sourced message.
  ast::Tavrel t = tavrel::parser::ParseDefinitions(
      "message A 0x1A0 { a uint8 }\n"
      "message C 0x12s { c int8 }\n"
      "message B 0x0 { b bool }\n");
  const std::string none = Gen(t, {}).header;
  EXPECT_EQ(Gen(t, {"A", "B", "C"}).header, none);
  EXPECT_EQ(Gen(t, {"C"}).header, none);
}

// Payload sizes here decide the length codes expected below. Seven packs 1 + 2 + 4 = 7 bytes. S
// takes 1 + 4 = 5 bytes, so Nest with p and three elements of q needs 4 * 5 = 20. Bools takes 1 +
// 2 + 2 = 5, and the two zero-length arrays of Nothing add no lines and no bytes. Changing a field
// means working out both the expected lines and the code again.
const char* const kFieldSchema =
    "enum Coded uint16 { X 1 }\n"
    "enum Flag bool { No 0 Yes 1 }\n"
    "struct S { a uint8 b int32 }\n"
    "struct T { on bool n int8 }\n"
    "message Seven 0x1 { a uint8 b int16 c uint32 }\n"
    "message Ok 0x2 { ok bool }\n"
    "message Code 0x3 { c enum Coded }\n"
    "message Nest 0x4 { p struct S q [3] struct S }\n"
    "message Bools 0x5 { f enum Flag t struct T v [2] bool }\n"
    "message Nothing 0x6 { z [0] uint32 w [0] struct S }\n";

// Fields are packed in declaration order without padding, and structs and arrays are unrolled into
// one store or load per basic value. In Seven, b starts at byte 1 and c at byte 3, so a direct 16-
// or 32-bit access could be misaligned; copying through a local variable with memcpy avoids that.
// The lines that advance buf must match the width of the value before them, or all later fields
// shift. Marshal and unmarshal are checked side by side because their offsets have to agree.
TEST(CGenMarshal, StoreAndLoadLinesOfEveryFieldVariant) {
  ast::Tavrel t = tavrel::parser::ParseDefinitions(kFieldSchema);
  struct {
    const char* message;
    const char* marshal;
    const char* unmarshal;
  } cases[] = {
      {"Seven", R"(
uint32_t marshal_message_Seven(uint8_t *buf, const message_Seven * const m){
 { uint8_t v = m->a; memcpy(buf, &v, sizeof v); }
 buf = buf + 1;
 { int16_t v = m->b; memcpy(buf, &v, sizeof v); }
 buf = buf + 2;
 { uint32_t v = m->c; memcpy(buf, &v, sizeof v); }
 buf = buf + 4;
 return FDCAN_DLC_BYTES_7;
}
)",
       R"(
void unmarshal_message_Seven(message_Seven * const m, const uint8_t *buf){
 { uint8_t v; memcpy(&v, buf, sizeof v); m->a = v; }
 buf = buf + 1;
 { int16_t v; memcpy(&v, buf, sizeof v); m->b = v; }
 buf = buf + 2;
 { uint32_t v; memcpy(&v, buf, sizeof v); m->c = v; }
 buf = buf + 4;
}
)"},
      {"Ok", R"(
uint32_t marshal_message_Ok(uint8_t *buf, const message_Ok * const m){

 if (m->ok == false) {
    *buf = 0;
 } else {
    *buf = 1;
 }
 buf = buf + 1;
 return FDCAN_DLC_BYTES_1;
}
)",
       R"(
void unmarshal_message_Ok(message_Ok * const m, const uint8_t *buf){
 m->ok = (*buf != 0);
 buf = buf + 1;
}
)"},
      {"Code", R"(
uint32_t marshal_message_Code(uint8_t *buf, const message_Code * const m){
 { uint16_t v = m->c; memcpy(buf, &v, sizeof v); }
 buf = buf + 2;
 return FDCAN_DLC_BYTES_2;
}
)",
       R"(
void unmarshal_message_Code(message_Code * const m, const uint8_t *buf){
 { uint16_t v; memcpy(&v, buf, sizeof v); m->c = v; }
 buf = buf + 2;
}
)"},
      {"Nest", R"(
uint32_t marshal_message_Nest(uint8_t *buf, const message_Nest * const m){
 { uint8_t v = m->p.a; memcpy(buf, &v, sizeof v); }
 buf = buf + 1;
 { int32_t v = m->p.b; memcpy(buf, &v, sizeof v); }
 buf = buf + 4;
 { uint8_t v = m->q[0].a; memcpy(buf, &v, sizeof v); }
 buf = buf + 1;
 { int32_t v = m->q[0].b; memcpy(buf, &v, sizeof v); }
 buf = buf + 4;
 { uint8_t v = m->q[1].a; memcpy(buf, &v, sizeof v); }
 buf = buf + 1;
 { int32_t v = m->q[1].b; memcpy(buf, &v, sizeof v); }
 buf = buf + 4;
 { uint8_t v = m->q[2].a; memcpy(buf, &v, sizeof v); }
 buf = buf + 1;
 { int32_t v = m->q[2].b; memcpy(buf, &v, sizeof v); }
 buf = buf + 4;
 return FDCAN_DLC_BYTES_20;
}
)",
       R"(
void unmarshal_message_Nest(message_Nest * const m, const uint8_t *buf){
 { uint8_t v; memcpy(&v, buf, sizeof v); m->p.a = v; }
 buf = buf + 1;
 { int32_t v; memcpy(&v, buf, sizeof v); m->p.b = v; }
 buf = buf + 4;
 { uint8_t v; memcpy(&v, buf, sizeof v); m->q[0].a = v; }
 buf = buf + 1;
 { int32_t v; memcpy(&v, buf, sizeof v); m->q[0].b = v; }
 buf = buf + 4;
 { uint8_t v; memcpy(&v, buf, sizeof v); m->q[1].a = v; }
 buf = buf + 1;
 { int32_t v; memcpy(&v, buf, sizeof v); m->q[1].b = v; }
 buf = buf + 4;
 { uint8_t v; memcpy(&v, buf, sizeof v); m->q[2].a = v; }
 buf = buf + 1;
 { int32_t v; memcpy(&v, buf, sizeof v); m->q[2].b = v; }
 buf = buf + 4;
}
)"},
      // Only a bool field of its own uses the template; every bool load
      // accepts any nonzero byte as true.
      {"Bools", R"(
uint32_t marshal_message_Bools(uint8_t *buf, const message_Bools * const m){
 { bool v = m->f; memcpy(buf, &v, sizeof v); }
 buf = buf + 1;
 { bool v = m->t.on; memcpy(buf, &v, sizeof v); }
 buf = buf + 1;
 { int8_t v = m->t.n; memcpy(buf, &v, sizeof v); }
 buf = buf + 1;
 { bool v = m->v[0]; memcpy(buf, &v, sizeof v); }
 buf = buf + 1;
 { bool v = m->v[1]; memcpy(buf, &v, sizeof v); }
 buf = buf + 1;
 return FDCAN_DLC_BYTES_5;
}
)",
       R"(
void unmarshal_message_Bools(message_Bools * const m, const uint8_t *buf){
 m->f = (*buf != 0);
 buf = buf + 1;
 m->t.on = (*buf != 0);
 buf = buf + 1;
 { int8_t v; memcpy(&v, buf, sizeof v); m->t.n = v; }
 buf = buf + 1;
 m->v[0] = (*buf != 0);
 buf = buf + 1;
 m->v[1] = (*buf != 0);
 buf = buf + 1;
}
)"},
      {"Nothing", R"(
uint32_t marshal_message_Nothing(uint8_t *buf, const message_Nothing * const m){
 return FDCAN_DLC_BYTES_0;
}
)",
       R"(
void unmarshal_message_Nothing(message_Nothing * const m, const uint8_t *buf){
}
)"},
  };
  // One path buffer for every case, as the source file keeps it: what a
  // longer path left in it must not show in the next message's lines.
  std::string path;
  // The order of the cases matters for the shared path: Nest leaves nested and indexed names
  // behind before Bools and Nothing are written, and each marshal call runs before the unmarshal
  // call that reuses the same string.
  for (const auto& c : cases) {
    const std::string marshal = Written([&](auto& out) { cg::WriteMarshal(out, Find(t, c.message), path); });
    const std::string unmarshal = Written([&](auto& out) { cg::WriteUnmarshal(out, Find(t, c.message), path); });
    EXPECT_EQ(marshal, c.marshal) << c.message;
    EXPECT_EQ(unmarshal, c.unmarshal) << c.message;
  }
}

// The sourced messages have identifiers whose low four bits are zero, because the sender's node
// number goes there: 0x20 sent by node 3 becomes 0x23. Sourced, untagged, LEFT and RIGHT messages
// are interleaved, so output grouped by kind or by receive list would show up as a wrong order.
const char* const kNodeSchema =
    "message Plain 0x10 { a uint8 }\n"
    "message Src 0x20s { a uint8 }\n"
    "message Right 0x30 { a uint8 } RIGHT\n"
    "message Src2 0x40s { a uint8 }\n"
    "message Left 0x50 { a uint8 } LEFT\n";

// A receive list of Right, Plain still gives Plain before Right, as in the schema. The masking and
// the switch on smid appear only when a sourced message is received, while the switch on
// message_id is written even if it has no case. For identifier 0x43 the generated code computes
// smid = 0x40, which selects Src2, and source = 3, which goes to the handler.
TEST(CGenDispatcher, BufferMembersAndSwitchesFollowMessageOrder) {
  ast::Tavrel t = tavrel::parser::ParseDefinitions(kNodeSchema);
  struct {
    std::vector<std::string> receive;
    const char* text;
  } cases[] = {
      {{},
       R"(
union {
} work_buffer;

void dispatch_message(const uint32_t message_id, const uint8_t *buf){
  switch (message_id) {
  }
}
)"},
      {{"Right", "Plain"},
       R"(
union {
  message_Plain Plain;
  message_Right Right;
} work_buffer;

void dispatch_message(const uint32_t message_id, const uint8_t *buf){
  switch (message_id) {
    case messageID_Plain:
      unmarshal_message_Plain(&work_buffer.Plain, buf);
      handle_message_Plain(&work_buffer.Plain);
      break;
    case messageID_Right:
      unmarshal_message_Right(&work_buffer.Right, buf);
      handle_message_Right(&work_buffer.Right);
      break;
  }
}
)"},
      {{"Src2", "Src"},
       R"(
union {
  message_Src Src;
  message_Src2 Src2;
} work_buffer;

void dispatch_message(const uint32_t message_id, const uint8_t *buf){
  uint32_t smid = message_id & 0x1FFFFFF0;
  uint32_t source = message_id & 0x0000000F;
  switch (smid) {
    case messageID_Src:
      unmarshal_message_Src(&work_buffer.Src, buf);
      handle_sourced_message_Src(&work_buffer.Src, source);
      break;
    case messageID_Src2:
      unmarshal_message_Src2(&work_buffer.Src2, buf);
      handle_sourced_message_Src2(&work_buffer.Src2, source);
      break;
  }
  switch (message_id) {
  }
}
)"},
      {{"Src", "Left"},
       R"(
union {
  message_Src Src;
  message_Left Left;
} work_buffer;

void dispatch_message(const uint32_t message_id, const uint8_t *buf){
  uint32_t smid = message_id & 0x1FFFFFF0;
  uint32_t source = message_id & 0x0000000F;
  switch (smid) {
    case messageID_Src:
      unmarshal_message_Src(&work_buffer.Src, buf);
      handle_sourced_message_Src(&work_buffer.Src, source);
      break;
  }
  switch (message_id) {
    case messageID_Left:
      unmarshal_message_Left(&work_buffer.Left, buf);
      handle_message_Left(&work_buffer.Left);
      break;
  }
}
)"},
  };
  for (const auto& c : cases) {
    // Both writers get the same set, because each case in the dispatcher unmarshals into the
    // member of work_buffer named after its message. If the two calls saw different sets, the
    // generated C could refer to a member the union lacks.
    cg::ReceiveSet receive(c.receive, t.Messages);
    const std::string text = Written([&](auto& out) {
      cg::WriteReceiveBuffer(out, t.Messages, receive);
      cg::WriteDispatcher(out, t.Messages, receive);
    });
    EXPECT_EQ(text, c.text) << ::testing::PrintToString(c.receive);
  }
}

// A sourced message has nodeId ORed into its identifier, and a message without a tag goes out on
// both sides. In the expected text the marshal call fills msg->data and returns the length code,
// so it has to precede fd_can_write, which takes over the frame. When no frame is free, the
// function returns without sending or reporting anything.
TEST(CGenTransmit, IdentifierAndRoutingMaskPerMessage) {
  ast::Tavrel t = tavrel::parser::ParseDefinitions(kNodeSchema);
  struct {
    const char* message;
    const char* text;
  } cases[] = {
      {"Plain", R"(
void send_message_Plain(const message_Plain * const m){
	fd_can_q_msg_t *msg;

	msg = fd_can_alloc_tx_msg();
	if (msg != NULL) {
		msg->id = messageID_Plain;
		msg->length = marshal_message_Plain(msg->data, m);
		fd_can_write(msg, CAN_LEFT | CAN_RIGHT);
	}
}
)"},
      {"Src", R"(
void send_message_Src(const message_Src * const m){
	fd_can_q_msg_t *msg;

	msg = fd_can_alloc_tx_msg();
	if (msg != NULL) {
		msg->id = messageID_Src | nodeId;
		msg->length = marshal_message_Src(msg->data, m);
		fd_can_write(msg, CAN_LEFT | CAN_RIGHT);
	}
}
)"},
      {"Right", R"(
void send_message_Right(const message_Right * const m){
	fd_can_q_msg_t *msg;

	msg = fd_can_alloc_tx_msg();
	if (msg != NULL) {
		msg->id = messageID_Right;
		msg->length = marshal_message_Right(msg->data, m);
		fd_can_write(msg, CAN_RIGHT);
	}
}
)"},
      {"Left", R"(
void send_message_Left(const message_Left * const m){
	fd_can_q_msg_t *msg;

	msg = fd_can_alloc_tx_msg();
	if (msg != NULL) {
		msg->id = messageID_Left;
		msg->length = marshal_message_Left(msg->data, m);
		fd_can_write(msg, CAN_LEFT);
	}
}
)"},
  };
  for (const auto& c : cases) {
    const std::string text = Written([&](auto& out) { cg::WriteTransmit(out, Find(t, c.message)); });
    EXPECT_EQ(text, c.text) << c.message;
  }
}

// Identifiers are written in decimal and in schema order, so 0x100 and 0x200 become 256 and 512.
// The loop bounds are the table sizes as literals; an empty table gets the bound 0 and is never
// read. Message B has no tag and is in neither table, so looking up 0x150 falls through both loops
// to CAN_LEFT | CAN_RIGHT, as an unknown identifier would. The second schema has one entry on each
// side: 0x50 is 80 and 0x30 is 48.
TEST(CGenRouting, TablesInDecimalAndLookupBounds) {
  struct {
    const char* schema;
    const char* text;
  } cases[] = {
      {"message A 0x100 { a uint8 } LEFT\nmessage B 0x150 { a uint8 }\nmessage C 0x200 { a uint8 } LEFT\n", R"(
const uint32_t left_routing[] = {256,512};
const uint32_t right_routing[] = {};
uint8_t tavrel_get_routing_target(const uint32_t messageid){
	for (int i = 0;i < 2;i++) {
		if (messageid == left_routing[i]){
			return CAN_LEFT;
		}
	}
	for (int i = 0;i < 0;i++) {
		if (messageid == right_routing[i]){
			return CAN_RIGHT;
		}
	}
	return CAN_LEFT | CAN_RIGHT;
}
)"},
      {kNodeSchema, R"(
const uint32_t left_routing[] = {80};
const uint32_t right_routing[] = {48};
uint8_t tavrel_get_routing_target(const uint32_t messageid){
	for (int i = 0;i < 1;i++) {
		if (messageid == left_routing[i]){
			return CAN_LEFT;
		}
	}
	for (int i = 0;i < 1;i++) {
		if (messageid == right_routing[i]){
			return CAN_RIGHT;
		}
	}
	return CAN_LEFT | CAN_RIGHT;
}
)"},
  };
  // Each case parses its own schema, so no table entry can carry over from the case before.
  for (const auto& c : cases) {
    const ast::Tavrel schema = tavrel::parser::ParseDefinitions(c.schema);
    const std::string text = Written([&](auto& out) { cg::WriteRouting(out, schema.Messages); });
    EXPECT_EQ(text, c.text) << c.schema;
  }
}

// Order and repetition in the receive list must not reach the output, or the same node could get
// different files from equivalent command lines. The lists below reverse the names, repeat both,
// and repeat one.
TEST(CGenGenerate, ReceiveListIsASetOfNames) {
  ast::Tavrel t = tavrel::parser::ParseDefinitions(kNodeSchema);
  Output once = Gen(t, {"Src", "Right"});
  // The first list spells out its type because the loop deduces its element type from it; with
  // bare braces throughout, this would not compile.
  for (const std::vector<std::string>& receive :
       {std::vector<std::string>{"Right", "Src"}, {"Src", "Right", "Src", "Right"}, {"Right", "Src", "Right"}}) {
    Output again = Gen(t, receive);
    EXPECT_EQ(again.header, once.header);
    EXPECT_EQ(again.source, once.source) << ::testing::PrintToString(receive);
  }
}

// Builds the message directly, without the parser, so it can hold values a checked schema would
// not. Its single field is an array of uint8, which makes length the payload size in bytes.
ast::Message Handmade(std::string routeTag, int64_t length) {
  std::vector<ast::Element> fields{ast::ArrayType("a", tavrel::wire::BaseKind::kUint8, length)};
  return ast::Message{"M", 0x10, std::move(fields), false, std::move(routeTag)};
}

// States a checked schema never reaches stop the program.
TEST(CGenDeathTest, UnreachableSchemas) {
  // Wraps the message in a schema of its own and discards the output, as these cases look only at
  // whether generation gets to the end.
  auto generate = [](const ast::Message& m, std::vector<std::string> receive) {
    ast::Tavrel t;
    t.Messages.push_back(m);
    Gen(t, receive);
  };
  // The tag is empty here, so the 65-byte payload, one more than a frame can hold, is the one
  // thing wrong with the message.
  EXPECT_DEATH(generate(Handmade("", 65), {"M"}), "Unsupported can message length");
  // The empty receive list matters: it makes M a transmitted message, so the generator has to turn
  // its tag into a routing mask and stops at UP. The payload of 1 byte is valid, so the length
  // check can't be what ends the program.
  EXPECT_DEATH(generate(Handmade("UP", 1), {}), "Unknown RoutTag");
  // A received message is never transmitted, so its tag is never examined.
  generate(Handmade("UP", 1), {"M"});
}

}  // namespace
