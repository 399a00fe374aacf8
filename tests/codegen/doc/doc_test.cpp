// The catalogue of the sample network in both formats, byte for byte
// against files reviewed by eye (support/golden.hpp), and the HTML escaping every name goes through.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <tuple>
#include <vector>

#include "codegen/doc/escape.hpp"
#include "codegen/doc/facts.hpp"
#include "codegen/doc/generator.hpp"
#include "support/files.hpp"
#include "support/golden.hpp"
#include "parser/parser.hpp"
#include "support/nodes.hpp"

namespace {

namespace fs = std::filesystem;
namespace doc = tavrel::codegen::doc;
namespace wire = tavrel::wire;
using tavrel::testing::ReadFile;

const fs::path kCodegen = fs::path(TAVREL_SOURCE_DIR) / "tests" / "codegen";

void CheckGolden(const std::string& actual, const std::string& name) {
  tavrel::testing::CheckGolden(actual, kCodegen / "doc" / "golden" / name);
}

TEST(DocGolden, SampleNetwork) {
  auto schema = tavrel::parser::ParseDefinitions(ReadFile(kCodegen / "samples" / "network.tavrel"));
  const wire::NodeMap map =
      tavrel::testing::NodeMapOf(schema, {"sensor=Command", "controller=Status", "logger=Status,Command,Limits"});
  struct Case {
    doc::Format format;
    bool withNodes;
    // Markup in a file name stays text in either format.
    std::vector<std::string> sources;
    const char* golden;
  };
  const Case cases[] = {
      {doc::Format::kMarkdown, true, {"samples/network.tavrel", "a_*b*_[c](d) <e> & `f`.tavrel"}, "network.md"},
      {doc::Format::kHtml, true, {"samples/network.tavrel", "<a href=\"x\">'&amp;'</a>.tavrel"}, "network.html"},
      {doc::Format::kMarkdown, false, {}, "network_no_nodes.md"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.golden);
    tavrel::util::StringSink out;
    doc::Generate(schema, {c.format, c.withNodes ? map : wire::NodeMap(), c.sources}, out);
    CheckGolden(out.str(), c.golden);
  }
}

TEST(DocHtml, Escaping) {
  const std::pair<std::string, std::string> cases[] = {
      {"Status", "Status"},
      {"a<b>&\"c\"'d'", "a&lt;b&gt;&amp;&quot;c&quot;&#39;d&#39;"},
      {"tab\there\nnl\x7f", "tab?here?nl?"},
      {"gr\xc3\xbc\xc3\x9f \xe2\x82\xac", "gr\xc3\xbc\xc3\x9f \xe2\x82\xac"},  // UTF-8 stays
      {"bad\xff\xc3(", "bad\xef\xbf\xbd\xef\xbf\xbd("},                        // bytes that are no UTF-8
  };
  for (const auto& [in, want] : cases) {
    EXPECT_EQ(doc::Esc(in), want) << in;
  }
}

// Where a standard identifier ends, an extended one ends, and what
// tavrelgen accepts beyond (a sourced message by its last identifier).
TEST(DocFacts, IdentifierKinds) {
  const std::pair<std::string, std::string> cases[] = {
      {"0x7FF", "0x7FF, standard"},
      {"0x800", "0x800, extended"},
      {"0x1FFFFFFF", "0x1FFFFFFF, extended"},
      {"0x20000000", "0x20000000, not a CAN identifier (beyond 29 bits)"},
      {"0x7Fs", "0x7F0 + the sending node's number 0-15 (0x7F0-0x7FF), standard"},
      {"0x1FFFFFFs", "0x1FFFFFF0 + the sending node's number 0-15 (0x1FFFFFF0-0x1FFFFFFF), extended"},
      {"0x2000000s",
       "0x20000000 + the sending node's number 0-15 (0x20000000-0x2000000F), not a CAN identifier (beyond 29 bits)"},
  };
  for (const auto& [id, want] : cases) {
    const auto schema = tavrel::parser::ParseDefinitions("message M " + id + " { a bool }\n");
    EXPECT_EQ(doc::Facts(schema, wire::NodeMap())[0].identifierLong, want) << id;
  }
}

// Every piece of the drawn layout is labelled with the scalar's whole
// path, with line breaks allowed before members and indexes: a one-byte
// cell as much as both halves of a scalar that runs into the next row
// (the browser test checks that the labels show whole on a printed page).
TEST(DocHtml, EveryCellShowsTheWholePath) {
  const auto schema = tavrel::parser::ParseDefinitions(
      "struct Wheel {\n  slip bool\n  locked bool\n}\nstruct Cell {\n  millivolts uint8\n}\n"
      "message M 0x1 {\n  mode uint8\n  wheels [2] struct Wheel\n  winding_celsius [2] int8\n"
      "  cells [1] struct Cell\n  currents_v int16\n  total uint32\n  across uint32\n}\n");
  tavrel::util::StringSink out;
  doc::Generate(schema, {doc::Format::kHtml, wire::NodeMap(), {"a.tavrel"}}, out);
  const std::string& html = out.str();
  const std::tuple<std::string, std::string, int> cells[] = {
      {"mode", "mode", 1},
      {"wheels[0].slip", "wheels<wbr>[0]<wbr>.slip", 1},
      {"winding_celsius[1]", "winding_celsius<wbr>[1]", 1},
      {"cells[0].millivolts", "cells<wbr>[0]<wbr>.millivolts", 1},
      {"currents_v", "currents_v", 1},
      {"across", "across", 2},  // bytes 14 to 17: a piece in each row
  };
  for (const auto& [path, label, pieces] : cells) {
    int found = 0;
    for (std::size_t title = html.find("title=\"" + path + ": "); title != std::string::npos;
         title = html.find("title=\"" + path + ": ", title + 1)) {
      ++found;
      const std::size_t from = html.find("\">", title) + 2;
      EXPECT_EQ(html.substr(from, html.find("</div>", from) - from), label) << path;
    }
    EXPECT_EQ(found, pieces) << path;
  }
}

TEST(DocText, OneByteIsSingular) {
  const auto schema = tavrel::parser::ParseDefinitions("struct P {\n  a uint8\n}\nmessage M 0x1 { p struct P }\n");
  for (const auto& [format, payload, structSize] : {
           std::tuple{doc::Format::kMarkdown, "- Payload: 1 byte in a frame of 1 byte (DLC 1)\n", "\n1 byte.\n"},
           std::tuple{doc::Format::kHtml, "<dd>1 byte in a frame of 1 byte (DLC 1)</dd>", "<p>1 byte.</p>"},
       }) {
    tavrel::util::StringSink out;
    doc::Generate(schema, {format, wire::NodeMap(), {"a.tavrel"}}, out);
    EXPECT_NE(out.str().find(payload), std::string::npos) << payload;
    EXPECT_NE(out.str().find(structSize), std::string::npos) << structSize;
  }
}

}  // namespace
