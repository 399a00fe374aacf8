// The Go codec's text: the example network's file, without and with its
// network file's nodes, byte for byte against files reviewed by eye
// (rewrite them with GOCODEC_UPDATE_GOLDEN=1 and review the diff), every shape of definitions exactly as the real gofmt prints it
// and clean under go vet, and the names that would break the Go file
// refused on the definition that brings them.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "codegen/gocodec/codec.hpp"
#include "network/lexer.hpp"
#include "network/parser.hpp"
#include "parser/parser.hpp"
#include "support/example_network.hpp"
#include "support/files.hpp"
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

Generated Generate(const std::string& definitions, std::string_view package = "tavrel",
                   std::vector<gocodec::Node> nodes = {}) {
  auto schema = tavrel::parser::ParseDefinitions(definitions);
  tavrel::util::StringSink out;
  Generated g;
  for (const auto& d : gocodec::Generate(schema, {package, std::move(nodes)}, out)) g.errors.push_back(d.text);
  g.go = out.str();
  return g;
}

std::string ExampleNetwork() { return tavrel::testing::ReadExampleNetwork(TAVREL_SOURCE_DIR).definitions; }

// The nodes of a network file as the network parser reads them.
struct NetworkNodes {
  tavrel::network::Network net;
  std::vector<gocodec::Node> Nodes() const {
    std::vector<gocodec::Node> out;
    for (const auto& n : net.nodes) out.push_back({n.name, static_cast<int>(n.number)});
    return out;
  }
};
NetworkNodes ParseNetwork(const std::string& text) {
  auto parsed = tavrel::network::Parse(tavrel::network::Lex(text, 0));
  if (auto* error = std::get_if<tavrel::diag::Diagnostic>(&parsed)) ADD_FAILURE() << error->text;
  auto* net = std::get_if<tavrel::network::Network>(&parsed);
  return {net ? *net : tavrel::network::Network{}};
}

TEST(GoCodecGolden, ExampleNetworkWithoutAndWithItsNodes) {
  const NetworkNodes example = ParseNetwork(ReadFile(fs::path(TAVREL_SOURCE_DIR) / "examples" / "network.tavnet"));
  const std::vector<std::pair<std::string, std::vector<gocodec::Node>>> files = {
      {"network.go.golden", {}},
      {"network_nodes.go.golden", example.Nodes()},
  };
  for (const auto& [name, nodes] : files) {
    SCOPED_TRACE(name);
    Generated g = Generate(ExampleNetwork(), "tavrel", nodes);
    ASSERT_EQ(g.errors, std::vector<std::string>{});
    const fs::path file = kGolden / name;
    if (std::getenv("GOCODEC_UPDATE_GOLDEN") != nullptr) {
      WriteFile(file, g.go);
      ADD_FAILURE() << "rewrote " << file << ": review it";
      continue;
    }
    EXPECT_EQ(g.go, ReadFile(file));
  }
}

// Every shape the writer has: no messages, only sourced or only plain
// ones, every carrier of an enum (bool and signed ones, repeated values,
// octal and hexadecimal texts), extended identifiers, zero-length arrays,
// a full 64-byte frame, a package name of the user's, and the nodes of a
// network (names of every length and case, numbers 0 and 15).
struct Shape {
  std::string package;
  std::string definitions;
  std::string network = "";
};
const std::vector<Shape> kShapes = {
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
    {"nodes", "message S 0x10s { a uint8 }\nmessage P 0x200 { b bool }\n",
     "node gateway 0 { send S }\nnode rear_left_wheel 15 { send S P }\nnode X 7 { receive S P }\n"},
    {"examplenodes", ExampleNetwork(), ReadFile(fs::path(TAVREL_SOURCE_DIR) / "examples" / "network.tavnet")},
};

TEST(GoCodecGo, EveryShapeIsGofmtsOwnLayoutAndPassesVet) {
  GOTOOL_REQUIRE(gofmt, "gofmt");
  GOTOOL_REQUIRE(go, "go");
  fs::path dir = gotool::WorkDir();
  gotool::WriteModule(dir);
  for (const auto& [package, definitions, network] : kShapes) {
    SCOPED_TRACE(package);
    const NetworkNodes net = ParseNetwork(network);
    Generated g = Generate(definitions, package, net.Nodes());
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
      {"enum Node uint8 { motor 1 }\nmessage Node_dash 0x2 { x uint8 }\n",
       {"the Go name 'Node_motor' of enumerator motor of enum Node is also the name of the constant of node motor of "
        "the network",
        "the Go name 'Node_dash' of message Node_dash is also the name of the constant of node dash of the network"}},
  };
  const std::vector<gocodec::Node> nodes = {{"motor", 1}, {"dash", 3}};
  for (const auto& [definitions, errors] : cases) {
    SCOPED_TRACE(definitions);
    Generated g = Generate(definitions, "tavrel", nodes);
    EXPECT_EQ(g.errors, errors);
    EXPECT_EQ(g.go, "");
  }
}

}  // namespace
