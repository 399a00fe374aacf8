// can-utils' line shapes, as candump, candump -L/-l, log2long and cansend
// write them, decoded against one schema with every field kind, sourced and
// extended identifiers: the exact text and JSON each line gives, and what
// is reported for a line that cannot be decoded.
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <string>
#include <vector>

#include "bus/canline.hpp"
#include "bus/decoder.hpp"
#include "parser/parser.hpp"

namespace tavrel::bus {
namespace {

// Small and Far have fixed identifiers, standard and extended. Every answers to 0x200 through
// 0x20F and FarSourced to 0x1ABCDE10 through 0x1ABCDE1F, the last hexadecimal digit being the
// sending node. P takes 3 bytes, so Every needs 1 + 4 + 3 + 4 + 6 + 1 + 4 = 23.
const char* const kSchema = R"(
struct P {
  x int16
  y int8
}
enum Mode uint8 {
  Off 0
  On 1
  Hot 0x7F
}
message Small 0x123 {
  a uint8
  b bool
}
message Every 0x20s {
  m enum Mode
  i int32
  p struct P
  q [2] uint16
  r [2] struct P
  ok bool
  u uint32
}
message Far 0x1ABCDE00 {
  v uint16
}
message FarSourced 0x1ABCDE1s {
  w int8
}
)";

// Every's frame from node 7: m=On i=-2 p={-3 4} q=[1 65535]
// r=[{256 -128} {0 127}] ok=true u=4294967295, one byte of padding.
const char* const kEvery = "01FEFFFFFFFDFF040100FFFF00018000007F01FFFFFFFF00";
// The same 24 bytes in the spaced form. Numbers are little-endian: after 01 for m, FE FF FF FF is
// i = -2, FD FF 04 is p, 01 00 FF FF is q, and 00 01 80 with 00 00 7F are the two entries of r.
// Then come ok, the four bytes of u and the padding byte.
const char* const kEveryScreen = "01 FE FF FF FF FD FF 04 01 00 FF FF 00 01 80 00 00 7F 01 FF FF FF FF 00";
const char* const kEveryText =
    "Every node 7: m=On i=-2 p={x=-3 y=4} q=[1 65535] r=[{x=256 y=-128} {x=0 y=127}] ok=true u=4294967295";
// This is the tail of a JSON object: it closes both the fields and the object itself, so a user
// has to put the opening brace and the frame's own members in front.
const char* const kEveryFields =
    R"("message":"Every","node":7,"fields":{"m":"On","i":-2,"p":{"x":-3,"y":4},"q":[1,65535],)"
    R"("r":[{"x":256,"y":-128},{"x":0,"y":127}],"ok":true,"u":4294967295}})";

// A line that passes and a malformed one both have empty text and json and differ in outcome and
// error. A short frame is the mixed case: it fails with an error, yet still has text and json
// because its message is known.
struct Case {
  std::string line;
  std::string text;  // after the line and two spaces; "" when the line passes alone
  std::string json;  // "" for nothing
  LineOutcome outcome = LineOutcome::kDecoded;
  std::string error = "";
};

// Openings of the expected JSON object, with and without a time. The timestamp is a bare number,
// and a line with a calendar date must give this same number.
const std::string kTs = R"({"timestamp":1613656104.501098,"interface":"can0",)";
const std::string kCan0 = R"({"interface":"can0",)";
// One flags digit and two digits a byte always make an odd count, so an even count after ## proves
// that something is missing. The decoder cannot tell which, hence the long wording.
const char* const kFdDigits =
    "an even number of hexadecimal digits after ##: a CAN FD frame has its flags digit (0 for none, 1 for bit rate "
    "switch) and then two digits a byte, so the flags digit or half a byte is missing";

// The position of a bad identifier matters: 1X3 is reported in a log line with a timestamp, but
// the screen format with the same identifier passes as ordinary text. So do a log line with an
// extra word at its end and one whose time is not a number.
std::vector<Case> Cases() {
  // 291 is 0x123. The frame's bytes 01 01 give a = 1 and b = true; a longer frame gives the same
  // fields, since bytes past the message's size are ignored.
  const std::string small = R"("id":291,"extended":false,"message":"Small","fields":{"a":1,"b":true}})";
  // 519 is 0x207: base 0x200 plus node 7. The identifier is reported whole, and the node
  // separately.
  const std::string every = std::string(R"("id":519,"extended":false,)") + kEveryFields;
  // The number of digits decides the kind of identifier: three make it standard, eight extended.
  // That is why 00000123 matches no message although Small has the same number. An error frame
  // carries 0x20000000 on top of its identifier, so 20000080 is reported as 0x80, or 128 in JSON.
  // A remote request has no data to decode, so its length, as in 209#R2, is not held against the
  // 23 bytes Every needs.
  return {
      // candump -l / -L: the log format.
      {"(1613656104.501098) can0 123#0101", "Small: a=1 b=true", kTs + small},
      {"(1613656104.501098) can0 123##10101", "Small: a=1 b=true", kTs + small},
      {"(1613656104.501098) can0 123#0101 T", "Small: a=1 b=true", kTs + small},
      {"(1613656104.501098) can0 123#0101 R", "Small: a=1 b=true", kTs + small},
      {std::string("(1613656104.501098) can0 207##0") + kEvery, kEveryText, kTs + every},
      {"(1613656104.501098) can0 1ABCDE00#3412", "Far: v=4660",
       kTs + R"("id":448585216,"extended":true,"message":"Far","fields":{"v":4660}})"},
      {"(1613656104.501098) can0 1ABCDE1F##0FF", "FarSourced node 15: w=-1",
       kTs + R"("id":448585247,"extended":true,"message":"FarSourced","node":15,"fields":{"w":-1}})"},
      {"(1613656104.501098) can0 123#R", "Small: remote request",
       kTs + R"("id":291,"extended":false,"remote":true,"message":"Small"})"},
      {"(1613656104.501098) can0 209#R2", "Every node 9: remote request",
       kTs + R"("id":521,"extended":false,"remote":true,"message":"Every","node":9})"},
      {"(1613656104.501098) can0 20000080#0000000000000000", "error frame 0x80",
       kTs + R"("id":128,"extended":true,"error_frame":true})"},
      {"(1613656104.501098) can0 123#0102030405060708_C", "Small: a=1 b=true",
       kTs + R"("id":291,"extended":false,"message":"Small","fields":{"a":1,"b":true}})"},
      // candump: the screen format, with each -t kind (a, d, z, A) and none.
      {"  can0  123   [2]  01 00", "Small: a=1 b=false",
       kCan0 + R"("id":291,"extended":false,"message":"Small","fields":{"a":1,"b":false}})"},
      {"(1613656104.501098)  can0  123   [2]  01 01", "Small: a=1 b=true", kTs + small},
      {"(000.000123)  can0  123   [2]  01 01", "Small: a=1 b=true",
       R"({"timestamp":0.000123,"interface":"can0",)" + small},
      {"(012.345678)  can0  123   [2]  01 01", "Small: a=1 b=true",
       R"({"timestamp":12.345678,"interface":"can0",)" + small},
      {"(2021-02-18 13:48:24.501098)  can0  123   [2]  01 01", "Small: a=1 b=true", kTs + small},
      {std::string("  can0  207  [24]  ") + kEveryScreen, kEveryText, kCan0 + every},
      {"  can0  1ABCDE00   [2]  34 12", "Far: v=4660",
       kCan0 + R"("id":448585216,"extended":true,"message":"Far","fields":{"v":4660}})"},
      {"  can0  123   [2]  remote request", "Small: remote request",
       kCan0 + R"("id":291,"extended":false,"remote":true,"message":"Small"})"},
      {"  can0  20000004   [8]  00 04 00 00 00 00 00 00   ERRORFRAME", "error frame 0x4",
       kCan0 + R"("id":4,"extended":true,"error_frame":true})"},
      {"  can0  123   [2]  01 01   '..'", "Small: a=1 b=true", kCan0 + small},
      {"  can0  TX B -  123  [02]  01 01", "Small: a=1 b=true", kCan0 + small},
      // log2long: standard identifiers indented.
      {"(1613656104.501098)  can0       123   [2]  01 01", "Small: a=1 b=true", kTs + small},
      // cansend's frames.
      {"123#01.01", "Small: a=1 b=true", "{" + small},
      {"1ABCDE15##1FF", "FarSourced node 5: w=-1",
       R"({"id":448585237,"extended":true,"message":"FarSourced","node":5,"fields":{"w":-1}})"},
      // An enum number without a name, padding, identifiers of no message.
      {"123##00200AABB", "Small: a=2 b=false",
       R"({"id":291,"extended":false,"message":"Small","fields":{"a":2,"b":false}})"},
      {"200##005FEFFFFFFFDFF040100FFFF00018000007F01FFFFFFFF", "Every node 0: m=5 i=-2 p={x=-3 y=4} q=[1 65535] "
       "r=[{x=256 y=-128} {x=0 y=127}] ok=true u=4294967295",
       R"({"id":512,"extended":false,"message":"Every","node":0,"fields":{"m":5,"i":-2,"p":{"x":-3,"y":4},)"
       R"("q":[1,65535],"r":[{"x":256,"y":-128},{"x":0,"y":127}],"ok":true,"u":4294967295}})"},
      {"(1613656104.501098) can0 7FF#00", "unknown identifier 0x7ff",
       kTs + R"("id":2047,"extended":false})"},
      {"00000123#0101", "unknown identifier 0x123", R"({"id":291,"extended":true})"},
      // A frame shorter than its message.
      {"123#01", "Small: short frame",
       R"({"id":291,"extended":false,"message":"Small","error":"short frame: 1 byte of 2"})", LineOutcome::kFailed,
       "Small needs 2 bytes, the frame has 1"},
      // Malformed lines of a recognised shape: passed on, reported.
      {"(1613656104.501098) can0 123#0G", "", "", LineOutcome::kFailed, "the data is no hexadecimal bytes"},
      {"(1613656104.501098) can0 123#012", "", "", LineOutcome::kFailed,
       "odd number of hexadecimal digits in the data"},
      {"(1613656104.501098) can0 800#00", "", "", LineOutcome::kFailed, "a standard identifier is at most 7FF"},
      {"(1613656104.501098) can0 12#00", "", "", LineOutcome::kFailed,
       "an identifier has 3 or 8 hexadecimal digits"},
      {"(1613656104.501098) can0 123##", "", "", LineOutcome::kFailed, "a CAN FD frame needs its flags digit after ##"},
      // Bytes without the flags digit, or a flags digit and half a byte:
      // either way the digits after ## are even in number.
      {"(1613656104.501098) can0 123##DEADBEEF", "", "", LineOutcome::kFailed, kFdDigits},
      {"123##1ABC", "", "", LineOutcome::kFailed, kFdDigits},
      {"123##DE.AD", "", "", LineOutcome::kFailed, kFdDigits},
      // Half a byte that is no flags digit's fault.
      {"123##1AB.C", "", "", LineOutcome::kFailed, "odd number of hexadecimal digits in the data"},
      {"(1613656104.501098) can0 123#010203040506070809", "", "", LineOutcome::kFailed,
       "more than 8 data bytes in a classic frame"},
      {"(1613656104.501098) can0 40000000#00", "", "", LineOutcome::kFailed,
       "an extended identifier is at most 1FFFFFFF"},
      {"  can0  123   [2]  01", "", "", LineOutcome::kFailed, "fewer data bytes than the length in brackets"},
      {"  can0  123   [9]  01", "", "", LineOutcome::kFailed, "the length is more than the frame carries"},
      {"  can0  800   [1]  01", "", "", LineOutcome::kFailed, "a standard identifier is at most 7FF"},
      {"(1.5) can0 1X3#01", "", "", LineOutcome::kFailed, "the identifier is no hexadecimal number"},
      // Other lines pass.
      {"DROPCOUNT: dropped 3 CAN frames on 'can0' socket (total drops 3)", "", "", LineOutcome::kPassed},
      {"hello world", "", "", LineOutcome::kPassed},
      {"", "", "", LineOutcome::kPassed},
      {"abc#def", "", "", LineOutcome::kPassed},
      {"see issue#12", "", "", LineOutcome::kPassed},
      {"Note: see [1] below", "", "", LineOutcome::kPassed},
      {"  can0  1X3   [1]  01", "", "", LineOutcome::kPassed},
      {"(1613656104.501098) can0 123#0101 extra", "", "", LineOutcome::kPassed},
      {"(yesterday) can0 123#0101", "", "", LineOutcome::kPassed},
  };
}

TEST(Decode, LineShapesOfCanUtils) {
  // -tA dates are local time, as candump writes them.
  setenv("TZ", "UTC", 1);
  // The C library picks up the changed TZ here. In another zone the calendar date among the cases
  // would turn into a different timestamp.
  tzset();
  const ast::Tavrel schema = parser::ParseDefinitions(kSchema);
  // Both decoders share one schema, so a difference between text and JSON comes from the output
  // format alone.
  const Decoder text(schema, DecodeFormat::kText), json(schema, DecodeFormat::kJson);
  for (const Case& c : Cases()) {
    // Puts the input line into the message of any failed check, since the cases share these
    // assertions.
    SCOPED_TRACE(c.line);
    std::string out;
    LineResult r = text.Line(c.line, out);
    // Text output repeats the input line whatever its outcome and adds the decoded part after two
    // spaces, so no line is lost; even an empty line gives a newline.
    EXPECT_EQ(out, c.line + (c.text.empty() ? "" : "  " + c.text) + "\n");
    EXPECT_EQ(r.outcome, c.outcome);
    EXPECT_EQ(r.error, c.error);
    out.clear();
    r = json.Line(c.line, out);
    // JSON output leaves out what it cannot express: a passed or malformed line gives nothing at
    // all, not even a newline.
    EXPECT_EQ(out, c.json.empty() ? "" : c.json + "\n");
    // The outcome must not depend on the format. The error text is compared for the text decoder
    // above.
    EXPECT_EQ(r.outcome, c.outcome);
  }
}

// With a network's names, a sourced message's sender is named where the
// network has a node of its number, in text and JSON alike; a message
// that is not sourced has no sender to name.
TEST(Decode, SendersNamedByTheNetwork) {
  const ast::Tavrel schema = parser::ParseDefinitions(kSchema);
  // Node 3 is left out on purpose of the cases below: FarSourced from node 3 must show its number
  // without a name, and JSON must have no node_name member.
  NodeNames nodes;
  nodes[7] = "ecu";
  nodes[15] = "gateway_2";
  const Decoder text(schema, DecodeFormat::kText, nodes), json(schema, DecodeFormat::kJson, nodes);
  struct Named {
    std::string line, text, json;
  };
  // The expected strings are made from the shared ones: "Every node 7" is 12 characters long, so
  // the name goes in at position 12, and in JSON it goes right before the fields. A remote request
  // names its sender too.
  const std::vector<Named> cases = {
      {std::string("207##0") + kEvery, std::string(kEveryText).replace(12, 0, " (ecu)"),
       std::string(R"({"id":519,"extended":false,)") +
           std::string(kEveryFields).replace(std::string(kEveryFields).find(",\"fields\""), 0, R"(,"node_name":"ecu")")},
      {"1ABCDE1F##0FF", "FarSourced node 15 (gateway_2): w=-1",
       R"({"id":448585247,"extended":true,"message":"FarSourced","node":15,"node_name":"gateway_2","fields":{"w":-1}})"},
      {"1ABCDE13##0FF", "FarSourced node 3: w=-1",
       R"({"id":448585235,"extended":true,"message":"FarSourced","node":3,"fields":{"w":-1}})"},
      {"1ABCDE00##00100", "Far: v=1", R"({"id":448585216,"extended":true,"message":"Far","fields":{"v":1}})"},
      {"207#R", "Every node 7 (ecu): remote request",
       R"({"id":519,"extended":false,"remote":true,"message":"Every","node":7,"node_name":"ecu"})"},
  };
  for (const Named& c : cases) {
    SCOPED_TRACE(c.line);
    std::string out;
    // Line must succeed for all of these, also where no name is found; a missing name is no
    // failure.
    EXPECT_EQ(text.Line(c.line, out).outcome, LineOutcome::kDecoded);
    EXPECT_EQ(out, c.line + "  " + c.text + "\n");
    out.clear();
    EXPECT_EQ(json.Line(c.line, out).outcome, LineOutcome::kDecoded);
    EXPECT_EQ(out, c.json + "\n");
  }
}

// A frame written as cansend takes it reads back as the same frame, for
// every kind of frame.
TEST(Decode, FrameTextReadsBack) {
  // The values after the identifier stand for extended, FD, remote and error, then flags, length
  // and data. The frames cover a classic one, a full FD one with both flags, a remote request, an
  // error frame and an empty FD frame.
  std::vector<CanFrame> frames(5);
  frames[0] = {0x123, false, false, false, false, 0, 2, {{0xDE, 0xAD}}};
  frames[1] = {0x1ABCDE15, true, true, false, false, kFlagBrs | kFlagEsi, 64, {}};
  // The product is cut to one byte, so i = 7 gives 259 - 256 = 3. As 37 is odd, the 64 bytes all
  // differ, and a dropped or swapped byte changes the text.
  for (int i = 0; i < 64; ++i) frames[1].data[static_cast<std::size_t>(i)] = static_cast<uint8_t>(i * 37);
  frames[2] = {0x7FF, false, false, true, false, 0, 3, {}};
  // The frame holds the plain identifier 0x80 and a separate error mark; the text joins them into
  // 20000080.
  frames[3] = {0x80, true, false, false, true, 0, 8, {}};
  frames[4] = {0x000, false, true, false, false, 0, 0, {}};
  for (const CanFrame& f : frames) {
    const std::string text = FrameText(f);
    SCOPED_TRACE(text);
    // The bare frame and the log line around it must both read back, so the time and interface in
    // front may not disturb the frame.
    for (const std::string& line : {text, LogLine(f, "0000000001.000002", "vcan0")}) {
      const CanLine back = ParseLine(line);
      ASSERT_EQ(back.kind, LineKind::kFrame);
      // Equal text covers the length, data and flags. The identifier and its marks are compared
      // directly as well, because a reader that left the error bit inside the identifier could
      // still produce the same text.
      EXPECT_EQ(FrameText(back.frame), text);
      EXPECT_EQ(back.frame.id, f.id);
      EXPECT_EQ(back.frame.extended, f.extended);
      EXPECT_EQ(back.frame.error, f.error);
    }
  }
  // Fixed texts pin the format itself; the round trip alone would accept a wrong form that writer
  // and reader agree on.
  EXPECT_EQ(FrameText(frames[0]), "123#DEAD");
  EXPECT_EQ(FrameText(frames[2]), "7FF#R3");
  EXPECT_EQ(FrameText(frames[3]), "20000080#0000000000000000");
  // An FD frame without data keeps its flags digit, which tells it from an empty classic frame.
  EXPECT_EQ(FrameText(frames[4]), "000##0");
}

}  // namespace
}  // namespace tavrel::bus
