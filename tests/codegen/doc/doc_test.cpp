// The catalogue of the sample network in both formats, byte for byte
// against files reviewed by eye (rewrite them with DOC_UPDATE_GOLDEN=1 and
// review the diff), and the HTML escaping every name goes through.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "codegen/doc/escape.hpp"
#include "codegen/doc/generator.hpp"
#include "support/files.hpp"
#include "parser/parser.hpp"

namespace {

namespace fs = std::filesystem;
namespace doc = tavrel::codegen::doc;
namespace layout = tavrel::layout;
using tavrel::testing::ReadFile;

const fs::path kCodegen = fs::path(TAVREL_SOURCE_DIR) / "tests" / "codegen";

void CheckGolden(const std::string& actual, const std::string& name) {
  fs::path file = kCodegen / "doc" / "golden" / name;
  if (std::getenv("DOC_UPDATE_GOLDEN") != nullptr) {
    tavrel::testing::WriteFile(file, actual);
    ADD_FAILURE() << "rewrote " << file << ": review it";
    return;
  }
  EXPECT_EQ(actual, ReadFile(file)) << name;
}

TEST(DocGolden, SampleNetwork) {
  auto schema = tavrel::parser::ParseDefinitions(ReadFile(kCodegen / "samples" / "network.tavrel"));
  std::vector<layout::Node> nodes;
  for (const char* n : {"sensor=Command", "controller=Status", "logger=Status,Command,Limits"}) {
    nodes.push_back(layout::ParseNode(n));
  }
  const layout::NodeMap map(schema, nodes);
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
    doc::Generate(schema, {c.format, c.withNodes ? map : layout::NodeMap(), c.sources}, out);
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

}  // namespace
