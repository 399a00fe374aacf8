// Go's own fuzzing of Decode over the example network's codec, for a
// bounded time: arbitrary identifiers and bytes never panic, an error
// comes without a message, a decoded frame decodes again from its own
// MarshalFrame to an equal message of the same node, and the node is the
// identifier's low four bits or -1.
#include <gtest/gtest.h>

#include <string>

#include "codegen/gocodec/codec.hpp"
#include "parser/parser.hpp"
#include "support/example_network.hpp"
#include "support/files.hpp"
#include "support/gotool.hpp"

namespace {

constexpr const char* kFuzz = R"(package tavrel

import (
	"reflect"
	"testing"
)

func FuzzDecode(f *testing.F) {
	f.Add(uint32(0x205), make([]byte, 32))
	f.Add(uint32(0x300), []byte{1, 2, 3})
	f.Add(uint32(0x100), []byte{2, 0, 0x80, 0xff, 0xff, 2})
	f.Add(uint32(0xffffffff), []byte{})
	f.Fuzz(func(t *testing.T, id uint32, data []byte) {
		m, node, err := Decode(id, data)
		if err != nil {
			if m != nil || node != -1 {
				t.Fatalf("Decode(%#x) failed with a message or a node: %v %d", id, m, node)
			}
			return
		}
		if node != -1 && uint32(node) != id&0xF {
			t.Fatalf("Decode(%#x) gave node %d", id, node)
		}
		frame := m.MarshalFrame()
		again, againNode, err := Decode(id, frame)
		if err != nil || againNode != node || !reflect.DeepEqual(again, m) {
			t.Fatalf("Decode(%#x) of its own frame % x: %v %d %v, first %v", id, frame, again, againNode, err, m)
		}
	})
}
)";

TEST(GoCodecFuzz, DecodeTakesAnyFrame) {
  GOTOOL_REQUIRE(go, "go");
  auto schema = tavrel::parser::ParseDefinitions(tavrel::testing::ReadExampleNetwork(TAVREL_SOURCE_DIR).definitions);
  tavrel::util::StringSink codec;
  ASSERT_TRUE(tavrel::codegen::gocodec::Generate(schema, {}, codec).empty());
  auto dir = gotool::WorkDir();
  gotool::WriteModule(dir);
  tavrel::testing::WriteFile(dir / "codec" / "codec.go", codec.str());
  tavrel::testing::WriteFile(dir / "codec" / "fuzz_test.go", kFuzz);
  auto run = gotool::Run({go, "test", "-run=^$", "-fuzz=^FuzzDecode$", "-fuzztime=10s", "./codec"}, dir);
  EXPECT_EQ(run.status, 0) << run.out << run.err;
}

}  // namespace
