// The Go codec against the generated C, compiled by the system C compiler
// (host build, little-endian): for the example network and batches of
// random definitions with every kind of field, the C marshal functions
// write frames of random values that Go's Decode reads back to the same
// values (and MarshalFrame writes byte for byte, padded to the frame
// length); then the frames Go writes go through the C dispatch_message,
// whose handlers print what they received. Sourced messages are sent from
// every node number; identifiers are standard and extended.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "codegen/c/generator.hpp"
#include "codegen/gocodec/codec.hpp"
#include "parser/parser.hpp"
#include "support/example_network.hpp"
#include "support/files.hpp"
#include "support/gotool.hpp"
#include "support/process.hpp"
#include "wire/enumvalue.hpp"
#include "wire/message.hpp"
#include "wire/scalars.hpp"

namespace {

namespace fs = std::filesystem;
namespace ast = tavrel::ast;
namespace wire = tavrel::wire;
using tavrel::testing::Outcome;
using tavrel::testing::WriteFile;
using Args = std::vector<std::string>;

// RoundTrip puts this folder on the C include path and links its fd_can_stub.c into the node
// program.
const fs::path kFirmware = fs::path(TAVREL_SOURCE_DIR) / "tests" / "codegen" / "c" / "firmware";

// One value of a scalar: its C member path and its bits, sign-extended
// for the signed kinds.
struct Assigned {
  std::string path;
  wire::BaseKind kind;
  // For a signed kind narrower than 64 bits the upper bits repeat the sign, so the int8 byte 0xFF
  // is held as 0xFFFFFFFFFFFFFFFF and Decimal's cast to int64_t gives -1. A bool filled at random
  // is 0 or 1.
  uint64_t bits;
};

// A message filled with values, sent by `node` (-1: a plain message).
struct Sample {
  // Borrowed from the schema's Messages, so the schema must outlive the samples and its message
  // list must not change meanwhile.
  const ast::Message* message;
  int node;
  // In the order of wire::Scalars. The C handlers print in that same order, and Handled relies on
  // it when it builds the expected lines.
  std::vector<Assigned> values;

  // The node takes the low four bits: a MessageID of 0x200 sent by node 5 gives 0x205. A plain
  // message's identifier stays as it is.
  uint32_t Id() const { return message->MessageID | (node < 0 ? 0u : static_cast<uint32_t>(node)); }
};

bool IsBool(wire::BaseKind k) { return wire::Row(k).encoding == wire::Encoding::kBool; }
bool IsSigned(wire::BaseKind k) { return wire::Row(k).encoding == wire::Encoding::kSigned; }

// Serves the Go and C literals as well as the expected handler output, so all of them agree on the
// sign.
std::string Decimal(const Assigned& a) {
  return IsSigned(a.kind) ? std::to_string(static_cast<int64_t>(a.bits)) : std::to_string(a.bits);
}

std::string GoLiteral(const Assigned& a) { return IsBool(a.kind) ? (a.bits ? "true" : "false") : Decimal(a); }

// The suffix makes the constant 64 bits wide before the cast narrows it to the field's C type: an
// int8 of -1 comes out as its C type in brackets, then (-1LL).
std::string CLiteral(const Assigned& a) {
  if (IsBool(a.kind)) return a.bits ? "1" : "0";
  return "(" + std::string(wire::Row(a.kind).cType) + ")(" + Decimal(a) + (IsSigned(a.kind) ? "LL)" : "ULL)");
}

// corners[1].x as Go writes the field: every name capitalised.
std::string GoPath(const std::string& path) {
  std::string out;
  bool start = true;
  for (char c : path) {
    // Only a lower-case ASCII letter at the start or right after a dot changes. Indexes and
    // underscores pass through, so rear_left[1].x becomes Rear_left[1].X.
    out += start && c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
    start = c == '.';
  }
  return out;
}

// Draws exactly one random number per scalar, whatever its kind, so a given seed and schema always
// produce the same samples. The result points at `m` and doesn't copy it.
Sample Fill(const ast::Message& m, int node, std::mt19937_64& rng) {
  Sample s{&m, node, {}};
  for (const wire::Scalar& scalar : wire::Scalars(m)) {
    uint64_t bits = rng();
    if (scalar.enumType != nullptr) {
      const auto& values = scalar.enumType->Elements;
      // An enum field gets the wire value of one of its own enumerators. The enum needs at least
      // one, or the remainder would divide by zero, and the chosen text must be readable as a
      // number, because the result is dereferenced unchecked.
      bits = wire::WireValue(values[bits % values.size()].Value, scalar.kind)->bits;
    } else if (IsBool(scalar.kind)) {
      bits &= 1;
    } else {
      const int width = wire::Row(scalar.kind).bits();
      if (width < 64) {
        bits &= (uint64_t{1} << width) - 1;
        // Cuts the draw to the field's width, then copies a set top bit upwards: the int8 bits
        // 0xF0 become 0xFFFFFFFFFFFFFFF0, which is -16. The test for 64 is there because shifting
        // a 64-bit value by 64 is undefined.
        if (IsSigned(scalar.kind) && (bits >> (width - 1)) != 0) bits |= ~uint64_t{0} << width;
      }
    }
    s.values.push_back({scalar.path, scalar.kind, bits});
  }
  return s;
}

std::string Hex(uint64_t v) {
  char text[24];
  std::snprintf(text, sizeof text, "0x%llx", static_cast<unsigned long long>(v));
  return text;
}

// The C program: `marshal` prints "ID PAYLOAD" (hexadecimal) per sample;
// `dispatch` hands every "ID FRAME" line of its input to dispatch_message.
std::string CHarness(const ast::Tavrel& schema, const std::vector<Sample>& samples) {
  std::string c =
      "#include <stdio.h>\n#include <string.h>\n#include \"tavrel.h\"\n\n"
      "static void put(uint32_t id, const uint8_t *buf, uint32_t n) {\n"
      "  printf(\"%x \", (unsigned)id);\n"
      "  for (uint32_t i = 0; i < n; i++) printf(\"%02x\", buf[i]);\n"
      "  printf(\"\\n\");\n}\n\nstatic void marshal_all(void) {\n";
  // Each sample gets a C block of its own, so the names m and buf can repeat. The blocks follow
  // the order of the samples, which the Go program uses to match line to sample.
  for (const Sample& s : samples) {
    const std::string& n = s.message->Name;
    c += "  {\n    message_" + n + " m;\n    memset(&m, 0, sizeof m);\n";
    for (const Assigned& a : s.values) c += "    m." + a.path + " = " + CLiteral(a) + ";\n";
    // The marshal function returns the frame's length code, not its length.
    c += "    uint8_t buf[64] = {0};\n    (void)marshal_message_" + n + "(buf, &m);\n";
    // Only the payload bytes are printed, not the padded frame. A 9-byte payload travels in a
    // 12-byte CAN FD frame but prints 18 hexadecimal digits, which lets the Go side check both the
    // padding and the shortest data Decode accepts.
    c += "    put(" + Hex(s.Id()) + "u, buf, " + std::to_string(wire::WireOf(*s.message).frame.payload) + ");\n  }\n";
  }
  c += "}\n";
  // Every message gets a handler, sampled or not, since RoundTrip lists all of them in the options
  // of the C generator.
  for (const ast::Message& m : schema.Messages) {
    const std::string& n = m.Name;
    if (m.NodeIDinMessageID) {
      c += "\nvoid handle_sourced_message_" + n + "(const message_" + n + " * const m, uint8_t source) {\n";
      c += "  printf(\"" + n + " src=%u\", (unsigned)source);\n";
    } else {
      c += "\nvoid handle_message_" + n + "(const message_" + n + " * const m) {\n  printf(\"" + n + "\");\n";
    }
    // Keeps the parameter used in a message without scalars, such as one whose only field is a
    // zero-length array.
    c += "  (void)m;\n";
    for (const wire::Scalar& s : wire::Scalars(m)) {
      // The cast to the carrier's C type comes before the widening to long long, so the int8 value
      // 0xFF prints as -1, as Decimal writes it, whatever type the struct member has.
      c += "  printf(\" " + s.path + "=%lld\", (long long)(" + std::string(wire::Row(s.kind).cType) + ")m->" + s.path +
           ");\n";
    }
    c += "  printf(\"\\n\");\n}\n";
  }
  // The longest line, eight identifier digits, a space and 128 frame digits, fits well within the
  // 512 characters. %n tells where the identifier ended; the bytes are then read two digits at a
  // time until the newline stops sscanf, and the rest of buf stays zero. A line without an
  // identifier ends the program with status 2.
  c +=
      "\nint main(int argc, char **argv) {\n"
      "  if (argc > 1 && strcmp(argv[1], \"marshal\") == 0) {\n    marshal_all();\n    return 0;\n  }\n"
      "  char line[512];\n"
      "  while (fgets(line, sizeof line, stdin) != NULL) {\n"
      "    unsigned id = 0, byte = 0;\n    int used = 0;\n    uint8_t buf[64] = {0};\n"
      "    if (sscanf(line, \"%x%n\", &id, &used) != 1) return 2;\n"
      "    const char *at = line + used;\n    while (*at == ' ') at++;\n"
      "    for (int i = 0; i < 64 && sscanf(at, \"%2x\", &byte) == 1; i++, at += 2) buf[i] = (uint8_t)byte;\n"
      "    dispatch_message(id, buf);\n  }\n  return 0;\n}\n";
  return c;
}

// The Go program: reads the C's frames (its first argument), checks each
// against its sample through Decode and MarshalFrame, and prints the
// frames it writes itself as "ID FRAME".
std::string GoHarness(const std::vector<Sample>& samples) {
  std::string go =
      "package main\n\nimport (\n\t\"bufio\"\n\t\"bytes\"\n\t\"encoding/hex\"\n\t\"errors\"\n\t\"fmt\"\n\t\"os\"\n"
      "\t\"reflect\"\n\t\"strconv\"\n\t\"strings\"\n\n\t\"tavreltest/codec\"\n)\n\n"
      "type sample struct {\n\tid       uint32\n\tnode     int\n\tframeLen int\n\twant     codec.Message\n}\n\n"
      "func must(id uint32, err error) uint32 {\n\tif err != nil {\n\t\tpanic(err)\n\t}\n\treturn id\n}\n\n"
      "func samples() []sample {\n\tvar out []sample\n";
  bool nodeChecked = false;
  for (const Sample& s : samples) {
    const ast::Message& m = *s.message;
    go += "\t{\n\t\tm := new(codec." + m.Name + ")\n";
    for (const Assigned& a : s.values) go += "\t\tm." + GoPath(a.path) + " = " + GoLiteral(a) + "\n";
    // A plain message uses its constant. A sourced one calls its IDFor function, whose identifier
    // and error go straight into the two parameters of must, so a refused node panics.
    const std::string id =
        s.node < 0 ? "codec." + m.Name + "_ID" : "must(codec." + m.Name + "_IDFor(" + std::to_string(s.node) + "))";
    go += "\t\tout = append(out, sample{" + id + ", " + std::to_string(s.node) + ", " +
          std::to_string(wire::WireOf(m).frame.length) + ", m})\n\t}\n";
    // The first sourced sample is enough to try the two numbers just outside the range 0 to 15.
    // Both must give a NodeError.
    if (s.node >= 0 && !nodeChecked) {
      nodeChecked = true;
      for (const char* bad : {"-1", "16"}) {
        go += "\tif _, err := codec." + m.Name + "_IDFor(" + bad + "); !errors.As(err, new(codec.NodeError)) {\n";
        go += "\t\tpanic(\"node " + std::string(bad) + " taken\")\n\t}\n";
      }
    }
  }
  // Lines and samples are paired by index, so differing counts end the run at once; later
  // mismatches are all reported before it exits with 1. A message without payload has a single
  // field on its line and leaves data empty, which also skips the short-frame check. C's bytes are
  // padded with zeros to the frame length before the comparison, three of them for 9 bytes in a
  // 12-byte frame. Reports go to stderr, since stdout carries the frames for the C dispatcher.
  go += R"(	return out
}

func main() {
	file, err := os.Open(os.Args[1])
	if err != nil {
		panic(err)
	}
	var lines []string
	for scan := bufio.NewScanner(file); scan.Scan(); {
		lines = append(lines, scan.Text())
	}
	list := samples()
	if len(lines) != len(list) {
		fmt.Fprintf(os.Stderr, "%d frames of C for %d samples\n", len(lines), len(list))
		os.Exit(1)
	}
	failed := false
	fail := func(format string, args ...interface{}) {
		fmt.Fprintf(os.Stderr, format+"\n", args...)
		failed = true
	}
	for i, s := range list {
		fields := strings.Fields(lines[i])
		id, _ := strconv.ParseUint(fields[0], 16, 32)
		data := []byte{}
		if len(fields) > 1 {
			data, _ = hex.DecodeString(fields[1])
		}
		if uint32(id) != s.id {
			fail("sample %d: C sent identifier %#x, Go's is %#x", i, id, s.id)
		}
		got, node, err := codec.Decode(uint32(id), data)
		if err != nil || node != s.node || !reflect.DeepEqual(got, s.want) {
			fail("sample %d: Decode(%#x, % x) = %+v %d %v, want %+v %d", i, id, data, got, node, err, s.want, s.node)
		}
		if len(data) > 0 {
			var short *codec.ShortFrameError
			if _, _, err := codec.Decode(uint32(id), data[:len(data)-1]); !errors.As(err, &short) {
				fail("sample %d: a short frame gave %v", i, err)
			}
		}
		frame := s.want.MarshalFrame()
		padded := append(append([]byte{}, data...), make([]byte, s.frameLen-len(data))...)
		if !bytes.Equal(frame, padded) || s.want.MessageID()|uint32(s.node&0xF) != s.id && s.node >= 0 {
			fail("sample %d: MarshalFrame % x, C's frame % x", i, frame, padded)
		}
		fmt.Printf("%x %x\n", s.id, frame)
	}
	if _, _, err := codec.Decode(0x1fffffff, nil); !errors.As(err, new(codec.UnknownIDError)) {
		fail("an unknown identifier gave %v", err)
	}
	if failed {
		os.Exit(1)
	}
}
)";
  return go;
}

// What the C handlers print for the samples.
std::string Handled(const std::vector<Sample>& samples) {
  // Must match the handlers' printf texts character for character: a message M with field x, sent
  // by node 3, gives "M src=3 x=7". A change in CHarness needs the same change here.
  std::string out;
  for (const Sample& s : samples) {
    out += s.message->Name + (s.node >= 0 ? " src=" + std::to_string(s.node) : "");
    for (const Assigned& a : s.values) out += " " + a.path + "=" + Decimal(a);
    out += "\n";
  }
  return out;
}

Outcome RunIn(const fs::path& dir, const Args& argv, const std::string& input = "") {
  tavrel::testing::Launch launch;
  launch.program = argv.at(0);
  launch.argv = argv;
  launch.cwd = dir;
  launch.input = input;
  return tavrel::testing::Run(launch);
}

// Both directions for one schema and its samples.
void RoundTrip(const std::string& go, const std::string& definitions, const std::vector<Sample>& samples,
               const ast::Tavrel& schema, const fs::path& dir) {
  // File names are fixed, so each call needs its own directory. The steps depend on each other:
  // generate, build both programs, let C marshal, let Go check and write its own frames, then let
  // C dispatch those.
  std::vector<std::string> all;
  for (const ast::Message& m : schema.Messages) all.push_back(m.Name);
  tavrel::util::StringSink header, source, codec;
  const tavrel::codegen::c::Options c{"test", "tavrel.h", all};
  tavrel::codegen::c::GenerateHeader(schema, c, header);
  tavrel::codegen::c::GenerateSource(schema, c, source);
  ASSERT_TRUE(tavrel::codegen::gocodec::Generate(schema, {"codec"}, codec).empty());
  WriteFile(dir / "tavrel.h", header.str());
  WriteFile(dir / "node.c", source.str());
  WriteFile(dir / "harness.c", CHarness(schema, samples));
  // No later step reads this file; it leaves the definitions next to the code generated from them.
  WriteFile(dir / "definitions.tavrel", definitions);
  gotool::WriteModule(dir);
  // The folder and the package name both have to be codec, because main.go imports
  // tavreltest/codec.
  WriteFile(dir / "codec" / "codec.go", codec.str());
  WriteFile(dir / "main.go", GoHarness(samples));

  // With -Werror, a warning in the generated C fails the test just as an error does. "-I." finds
  // tavrel.h because the compiler runs in `dir`.
  const Args cc = {GOCODEC_C_COMPILER, "-std=gnu11", "-Wall", "-Werror", "-I.", "-I" + kFirmware.string()};
  Args build = cc;
  for (const std::string& f : {std::string("node.c"), std::string("harness.c"), (kFirmware / "fd_can_stub.c").string()}) {
    build.push_back(f);
  }
  build.insert(build.end(), {"-o", "node"});
  Outcome built = RunIn(dir, build);
  ASSERT_EQ(built.status, 0) << built.out << built.err;
  Outcome goBuilt = gotool::Run({go, "build", "-o", "gocheck", "."}, dir);
  ASSERT_EQ(goBuilt.status, 0) << goBuilt.out << goBuilt.err;

  Outcome marshalled = RunIn(dir, {(dir / "node").string(), "marshal"});
  ASSERT_EQ(marshalled.status, 0) << marshalled.err;
  WriteFile(dir / "c_frames.txt", marshalled.out);
  Outcome checked = RunIn(dir, {(dir / "gocheck").string(), "c_frames.txt"});
  EXPECT_EQ(checked.status, 0) << checked.err.substr(0, 4000);
  EXPECT_EQ(checked.err, "");
  // Go's stdout is the input here. If the checker stopped early, this comparison fails too, so
  // read its messages first.
  Outcome dispatched = RunIn(dir, {(dir / "node").string(), "dispatch"}, checked.out);
  EXPECT_EQ(dispatched.status, 0) << dispatched.err;
  EXPECT_EQ(dispatched.out, Handled(samples));
}

class GoCodecRoundTrip : public ::testing::Test {
 protected:
  void SetUp() override {
    // access does not search PATH, so the macro has to hold the path of the compiler. A skip in
    // SetUp keeps the test body from running.
    if (access(GOCODEC_C_COMPILER, X_OK) != 0) GTEST_SKIP() << "NO C COMPILER: looked for " << GOCODEC_C_COMPILER;
  }
};

TEST_F(GoCodecRoundTrip, ExampleNetworkFromEveryNode) {
  GOTOOL_REQUIRE(go, "go");
  const std::string definitions = tavrel::testing::ReadExampleNetwork(TAVREL_SOURCE_DIR).definitions;
  const ast::Tavrel schema = tavrel::parser::ParseDefinitions(definitions);
  std::mt19937_64 rng(21);
  std::vector<Sample> samples;
  for (const ast::Message& m : schema.Messages) {
    if (m.NodeIDinMessageID) {
      // All sixteen nodes send each sourced message, with fresh values each time. A plain message
      // has no node to vary and gets three sets of values.
      for (int node = 0; node < 16; ++node) samples.push_back(Fill(m, node, rng));
    } else {
      for (int k = 0; k < 3; ++k) samples.push_back(Fill(m, -1, rng));
    }
  }
  RoundTrip(go, definitions, samples, schema, gotool::WorkDir());
}

// Random definitions: enums of every carrier with decimal, hexadecimal and
// octal enumerators; structs; messages of every kind of field, zero-length
// arrays among them, with standard and extended, plain and sourced
// identifiers.
std::string RandomDefinitions(std::mt19937_64& rng, int batch, int messages) {
  const std::vector<std::string> words = {"bool", "uint8", "int8", "int16", "uint16", "int32", "uint32"};
  // Byte sizes, index for index with `words`. Index 0 must remain bool, since the enum code below
  // tests for it.
  const std::vector<int> sizes = {1, 1, 1, 2, 2, 4, 4};
  auto pick = [&](std::size_t n) { return static_cast<std::size_t>(rng() % n); };
  const std::string b = std::to_string(batch);
  std::string text;
  std::vector<int> structSizes;
  const int kinds = 4;
  for (int e = 0; e < kinds; ++e) {
    // The first enum of a batch is always bool, so that carrier never depends on chance.
    const std::size_t carrier = e == 0 ? 0 : pick(words.size());
    text += "enum E" + b + "_" + std::to_string(e) + " " + words[carrier] + " {";
    const int count = 1 + static_cast<int>(pick(4));
    for (int v = 0; v < count; ++v) {
      uint64_t value = rng() & ((uint64_t{1} << (8 * sizes[carrier])) - 1);
      // Bool enumerators count up from 0 instead of taking random bits. Elsewhere the mask keeps
      // the value within the carrier, at most 0xFF for one byte.
      if (carrier == 0) value = v;
      std::string number = std::to_string(value);
      if (v % 3 == 1) number = Hex(value);
      // The notation follows the position: decimal for the first and fourth, hexadecimal for the
      // second, octal for the third unless the carrier is bool. The octal value 8 is written 010.
      if (v % 3 == 2 && carrier != 0) {
        char octal[32];
        std::snprintf(octal, sizeof octal, "0%llo", static_cast<unsigned long long>(value % 64));
        number = octal;
      }
      text += " V" + b + "_" + std::to_string(e) + "_" + std::to_string(v) + " " + number;
    }
    text += " }\n";
    text += "struct S" + b + "_" + std::to_string(e) + " {";
    const int members = 1 + static_cast<int>(pick(3));
    int size = 0;
    for (int k = 0; k < members; ++k) {
      const std::size_t w = pick(words.size());
      text += " a" + std::to_string(k) + " " + words[w];
      size += sizes[w];
    }
    structSizes.push_back(size);
    text += " }\n";
  }
  std::set<uint32_t> blocks;
  for (int i = 0; i < messages; ++i) {
    const bool extended = i % 2 == 1;
    uint32_t block = 0;
    do {
      // A block is the identifier without its low four bits. Standard ones run from 1 to 0x7F, so
      // identifiers end at 0x7FF; extended ones start at 0x80 and stop below 0x1FFFFFF, which
      // leaves 0x1fffffff free as the Go program's unknown identifier.
      block = extended ? 0x80 + static_cast<uint32_t>(rng() % 0x1FFFF70) : 1 + static_cast<uint32_t>(rng() % 0x7F);
    } while (!blocks.insert(block).second);
    const bool sourced = i % 3 == 0;
    char id[32];
    if (sourced) {
      std::snprintf(id, sizeof id, "0x%Xs", static_cast<unsigned>(block));
    } else {
      std::snprintf(id, sizeof id, "0x%X", static_cast<unsigned>(block << 4 | static_cast<uint32_t>(rng() % 16)));
    }
    text += "message M" + b + "_" + std::to_string(i) + " " + id + " {";
    int payload = 0;
    const int fields = 1 + static_cast<int>(pick(6));
    for (int f = 0; f < fields; ++f) {
      const std::string name = " f" + std::to_string(f) + " ";
      const std::string kind = std::to_string(pick(kinds));
      const int length = static_cast<int>(pick(5));
      const std::size_t w = pick(words.size());
      std::string field;
      int size = 0;
      // The first field is always a plain scalar of at most 4 bytes, so it always fits and no
      // message is left without data.
      switch (f == 0 ? 0 : pick(5)) {
        case 0: field = name + words[w], size = sizes[w]; break;
        // The carrier isn't remembered here, so the widest one is counted.
        case 1: field = name + "enum E" + b + "_" + kind, size = 4; break;  // at most
        case 2: field = name + "struct S" + b + "_" + kind, size = structSizes[std::stoul(kind)]; break;
        case 3: field = name + "[" + std::to_string(length) + "] " + words[w], size = length * sizes[w]; break;
        default:
          field = name + "[" + std::to_string(length) + "] struct S" + b + "_" + kind;
          size = length * structSizes[std::stoul(kind)];
      }
      // Drops a field that would pass the 64 bytes of a CAN FD frame: at 40 bytes, four structs of
      // 12 are left out. Later, smaller fields may still fit, so the names can have gaps.
      if (payload + size > 64) continue;
      payload += size;
      text += field;
    }
    text += " }\n";
  }
  return text;
}

TEST_F(GoCodecRoundTrip, RandomDefinitionsWithEveryKindOfField) {
  GOTOOL_REQUIRE(go, "go");
  std::mt19937_64 rng(2021);
  const fs::path work = gotool::WorkDir();
  for (int batch = 0; batch < 4; ++batch) {
    SCOPED_TRACE("batch " + std::to_string(batch) + " in " + (work / std::to_string(batch)).string());
    const std::string definitions = RandomDefinitions(rng, batch, 60);
    const ast::Tavrel schema = tavrel::parser::ParseDefinitions(definitions);
    std::vector<Sample> samples;
    int sourced = 0;
    for (const ast::Message& m : schema.Messages) {
      // The counter runs on across messages: 20 of the 60 are sourced, and their 40 samples go
      // through all sixteen nodes at least twice.
      for (int k = 0; k < 2; ++k) samples.push_back(Fill(m, m.NodeIDinMessageID ? sourced++ % 16 : -1, rng));
    }
    RoundTrip(go, definitions, samples, schema, work / std::to_string(batch));
    // A failed ASSERT inside RoundTrip only returns from RoundTrip, so the loop has to stop
    // itself. After a mere EXPECT failure the remaining batches still run.
    if (HasFatalFailure()) return;
  }
}

}  // namespace
