// The Go codec's text: the example network's file byte for byte against a
// file reviewed by eye (support/golden.hpp), every shape of definitions exactly as the real gofmt prints it
// and clean under go vet, and the names that would break the Go file
// refused on the definition that brings them.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "codegen/gocodec/codec.hpp"
#include "parser/parser.hpp"
#include "support/example_network.hpp"
#include "support/files.hpp"
#include "support/golden.hpp"
#include "support/gotool.hpp"

namespace {

namespace fs = std::filesystem;
namespace gocodec = tavrel::codegen::gocodec;
using tavrel::testing::ReadFile;
using tavrel::testing::WriteFile;

const fs::path kGolden = fs::path(TAVREL_SOURCE_DIR) / "tests" / "codegen" / "gocodec" / "golden";

struct Generated {
  std::string go;
  std::vector<std::string> errors;  // the texts, in order
};

Generated Generate(const std::string& definitions, std::string_view package = "tavrel") {
  auto schema = tavrel::parser::ParseDefinitions(definitions);
  tavrel::util::StringSink out;
  Generated g;
  for (const auto& d : gocodec::Generate(schema, {package}, out)) g.errors.push_back(d.text);
  g.go = out.str();
  return g;
}

std::string ExampleNetwork() { return tavrel::testing::ReadExampleNetwork(TAVREL_SOURCE_DIR).definitions; }

TEST(GoCodecGolden, ExampleNetwork) {
  Generated g = Generate(ExampleNetwork());
  ASSERT_EQ(g.errors, std::vector<std::string>{});
  tavrel::testing::CheckGolden(g.go, kGolden / "network.go.golden");
}

// Every shape the writer has: no messages, only sourced or only plain
// ones, every carrier of an enum (bool and signed ones, repeated values,
// octal and hexadecimal texts), extended identifiers, zero-length arrays,
// a full 64-byte frame and a package name of the user's.
const std::vector<std::pair<std::string, std::string>> kShapes = {
    {"enumsonly", "enum Mode uint8 { A 0 }\n"},
    {"carriers",
     "enum Flag bool { No 0 Yes 1 Also 7 }\n"
     "enum Delta int8 { Down 0xFF Up 1 Octal 010 Big 300 }\n"
     "enum Wide int32 { Min 0x80000000 Max 2147483647 }\n"
     "enum Word uint16 { Same 5 Again 5 }\n"
     "message Carry 0x12345678 { f enum Flag d enum Delta w enum Wide u enum Word }\n"},
    {"sourcedonly", "struct P { x int8 y uint32 }\nmessage S 0x1ABCDE0s { p struct P q [2] struct P }\n"},
    {"plainonly", "message Empty 0x7FF { none [0] uint8 }\nmessage Full 0x7FE { all [16] uint32 }\n"},
    {"example", ExampleNetwork()},
};

TEST(GoCodecGo, EveryShapeIsGofmtsOwnLayoutAndPassesVet) {
  GOTOOL_REQUIRE(gofmt, "gofmt");
  GOTOOL_REQUIRE(go, "go");
  fs::path dir = gotool::WorkDir();
  gotool::WriteModule(dir);
  for (const auto& [package, definitions] : kShapes) {
    SCOPED_TRACE(package);
    Generated g = Generate(definitions, package);
    ASSERT_EQ(g.errors, std::vector<std::string>{});
    const fs::path file = dir / package / "codec.go";
    WriteFile(file, g.go);
    auto formatted = gotool::Run({gofmt, file.string()}, dir);
    EXPECT_EQ(formatted.status, 0) << formatted.err;
    EXPECT_EQ(formatted.out, g.go);
  }
  auto vet = gotool::Run({go, "vet", "./..."}, dir);
  EXPECT_EQ(vet.status, 0) << vet.out << vet.err;
  EXPECT_EQ(vet.out + vet.err, "");
}

TEST(GoCodecNames, ClashesAndNonGoNamesAreRefused) {
  const std::vector<std::pair<std::string, std::vector<std::string>>> cases = {
      {"enum A uint8 { B_ID 0 }\nmessage A_B 0x1 { x uint8 }\n",
       {"the Go name 'A_B_ID' of the helper A_B_ID of message A_B is also the name of enumerator B_ID of enum A"}},
      {"message M 0x1 { messageName uint8 x uint8 X uint8 }\n",
       {"the Go name 'MessageName' of field messageName of message M is also the name of the method "
        "MessageName of message M",
        "the Go name 'X' of field X of message M is also the name of field x of message M"}},
      {"message Decode 0x1 { x uint8 }\nstruct binary { a uint8 }\n",
       {"the Go name 'Decode' of message Decode is also the name of a declaration of the Go file",
        "the Go name 'binary' of struct binary is also the name of a name the Go file uses"}},
      {"struct P { a uint8 }\nenum P uint8 { A 0 }\n", {"the Go name 'P' of enum P is also the name of struct P"}},
      {"enum E uint8 { A 0x }\n", {"the value '0x' of enumerator A is no number C reads within 64 bits"}},
      {"message type 0x1 { x uint8 }\n", {"the message 'type' cannot be a Go name: 'type' is a Go keyword, not a name"}},
  };
  for (const auto& [definitions, errors] : cases) {
    SCOPED_TRACE(definitions);
    Generated g = Generate(definitions);
    EXPECT_EQ(g.errors, errors);
    EXPECT_EQ(g.go, "");
  }
}

}  // namespace
