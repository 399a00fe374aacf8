// The HTML catalogue in a real browser: headless Chromium (Debian's
// chromium) renders the page of the example network and of the sample
// network to a PNG, and the test fails on anything the page logs to the
// console. The page carries a content security policy that forbids
// loading anything, so any reference to a file, image or script outside
// the page would be logged here; a page with such references proves that
// the check sees them.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "codegen/doc/generator.hpp"
#include "support/files.hpp"
#include "support/process.hpp"
#include "parser/parser.hpp"
#include "support/example_network.hpp"
#include "support/nodes.hpp"

namespace {

namespace fs = std::filesystem;
namespace doc = tavrel::codegen::doc;
namespace wire = tavrel::wire;
using tavrel::testing::Outcome;
using tavrel::testing::ReadFile;
using tavrel::testing::WriteFile;

const fs::path kSource = TAVREL_SOURCE_DIR;
constexpr int kWidth = 1200, kHeight = 2400;

std::string Catalogue(const std::string& definitions, const std::vector<std::string>& nodeValues,
                      const std::vector<std::string>& files) {
  auto schema = tavrel::parser::ParseDefinitions(definitions);
  tavrel::util::StringSink out;
  doc::Generate(schema, {doc::Format::kHtml, tavrel::testing::NodeMapOf(schema, nodeValues), files}, out);
  return out.str();
}

// The example with the nodes of its network file.
std::string NetworkCatalogue() {
  const auto net = tavrel::testing::ReadExampleNetwork(kSource);
  auto schema = tavrel::parser::ParseDefinitions(net.definitions);
  tavrel::util::StringSink out;
  doc::Generate(schema,
                {doc::Format::kHtml,
                 tavrel::testing::NetworkNodeMapOf(schema, ReadFile(kSource / "examples" / "network.tavnet")),
                 net.files},
                out);
  return out.str();
}

std::string ExampleCatalogue(bool withNodes) {
  const auto net = tavrel::testing::ReadExampleNetwork(kSource);
  return Catalogue(net.definitions, withNodes ? net.NodeValues() : std::vector<std::string>{}, net.files);
}

// The lines of `log` that report the page's console.
std::string ConsoleLines(const std::string& log) {
  std::string out;
  std::istringstream in(log);
  for (std::string line; std::getline(in, line);) {
    if (line.find(":CONSOLE") != std::string::npos) out += line + "\n";
  }
  return out;
}

// Width and height from a PNG's header chunk.
std::pair<uint32_t, uint32_t> PngSize(const std::string& png) {
  auto word = [&](std::size_t at) {
    return static_cast<uint32_t>(static_cast<unsigned char>(png[at])) << 24 |
           static_cast<uint32_t>(static_cast<unsigned char>(png[at + 1])) << 16 |
           static_cast<uint32_t>(static_cast<unsigned char>(png[at + 2])) << 8 |
           static_cast<uint32_t>(static_cast<unsigned char>(png[at + 3]));
  };
  if (png.size() < 24 || png.compare(0, 8, "\x89PNG\r\n\x1a\n") != 0 || png.compare(12, 4, "IHDR") != 0) {
    return {0, 0};
  }
  return {word(16), word(20)};
}

class ChromiumRenders : public ::testing::Test {
 protected:
  void SetUp() override {
    if (::access(DOC_CHROMIUM, X_OK) != 0) {
      std::fprintf(stderr, "*** SKIPPED: no chromium at '%s' (make deps installs it) ***\n", DOC_CHROMIUM);
      GTEST_SKIP() << "no chromium";
    }
    dir_ = fs::path(TAVREL_TEST_WORK_DIR) / ::testing::UnitTest::GetInstance()->current_test_info()->name();
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }

  // Renders `html` to NAME.png in a window of `width` by `height`; returns
  // what Chromium logged.
  Outcome Render(const std::string& name, const std::string& html, int width = kWidth, int height = kHeight) {
    WriteFile(dir_ / (name + ".html"), html);
    tavrel::testing::Launch launch;
    launch.program = DOC_CHROMIUM;
    // As root Chromium needs --no-sandbox; the rest keeps it off the
    // network and away from any profile but a fresh one.
    launch.argv = {DOC_CHROMIUM,
                   "--headless",
                   "--no-sandbox",
                   "--disable-gpu",
                   "--disable-quic",
                   "--no-first-run",
                   "--disable-background-networking",
                   "--disable-component-update",
                   "--disable-sync",
                   "--user-data-dir=" + (dir_ / (name + ".profile")).string(),
                   "--enable-logging=stderr",
                   "--v=0",
                   "--hide-scrollbars",
                   "--window-size=" + std::to_string(width) + "," + std::to_string(height),
                   "--screenshot=" + (dir_ / (name + ".png")).string(),
                   "file://" + (dir_ / (name + ".html")).string()};
    launch.cwd = dir_;
    return tavrel::testing::Run(launch);
  }

  fs::path dir_;
};

TEST_F(ChromiumRenders, CataloguesWithoutAConsoleMessage) {
  const std::pair<std::string, std::string> pages[] = {
      {"example", ExampleCatalogue(true)},
      {"network", Catalogue(ReadFile(kSource / "tests/codegen/samples/network.tavrel"),
                            {"sensor=Command", "controller=Status", "logger=Status,Command,Limits"},
                            {"tests/codegen/samples/network.tavrel"})},
  };
  for (const auto& [name, html] : pages) {
    SCOPED_TRACE(name);
    Outcome r = Render(name, html);
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(ConsoleLines(r.err), "");
    const std::string png = ReadFile(dir_ / (name + ".png"));
    EXPECT_EQ(PngSize(png), std::make_pair(uint32_t{kWidth}, uint32_t{kHeight}));
    EXPECT_GT(png.size(), 20000u) << "a blank page?";
  }
}

// The node matrix of a network file on screen: with the sections before it
// cut out of the page (the screenshot shows the top of a page), it holds
// the cells of both colours, sends (#d6e4ff) and receives (#d3f2d9),
// counted in the PNG by Python's zlib.
TEST_F(ChromiumRenders, NodeMatrixOfTheNetworkFile) {
  std::string html = NetworkCatalogue();
  ASSERT_NE(html.find("<th><code>motor</code> (1)</th>"), std::string::npos);
  const std::size_t first = html.find("<section"), nodes = html.find("<section id=\"nodes\">");
  ASSERT_LT(first, nodes);
  html.erase(first, nodes - first);
  Outcome r = Render("matrix", html);
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(ConsoleLines(r.err), "");
  tavrel::testing::Launch count;
  count.program = "/usr/bin/python3";
  count.argv = {count.program, (kSource / "tests/codegen/doc/colors.py").string(), (dir_ / "matrix.png").string(),
                "d6e4ff", "d3f2d9", "ff00ff"};
  Outcome counted = tavrel::testing::Run(count);
  ASSERT_EQ(counted.status, 0) << counted.err;
  std::istringstream in(counted.out);
  long sends = 0, receives = 0, magenta = -1;
  in >> sends >> receives >> magenta;
  // Five sends and seven receives, each cell some thousand pixels.
  EXPECT_GT(sends, 5 * 1000) << counted.out;
  EXPECT_GT(receives, 7 * 1000) << counted.out;
  EXPECT_EQ(magenta, 0) << "a colour the page does not use";
}

// On a page the width of a printed A4 sheet (96 pixels an inch), every
// piece of every drawn layout shows its scalar's whole path, wholly inside
// its cell: a printout or a screenshot shows no tooltip. A script put into
// the page (in place of the policy that forbids scripts) measures each
// cell and logs what it found.
TEST_F(ChromiumRenders, LayoutCellsShowTheirWholePathOnAPrintedPage) {
  std::string html = Catalogue(
      "struct Cell {\n  millivolt uint16\n  balancing bool\n}\n"
      "message BmsStatus 0x100 {\n  state uint8\n  phase_temp_dc [3] int8\n  cells [8] struct Cell\n"
      "  winding_temperature_celsius_phase_u int16\n}\n",
      {}, {"a.tavrel"});
  const std::size_t policy = html.find("<meta http-equiv=\"Content-Security-Policy\"");
  ASSERT_NE(policy, std::string::npos);
  html.erase(policy, html.find('>', policy) + 1 - policy);
  html.insert(html.rfind("</body>"), R"(<script>
const found = [];
let cells = 0;
for (const el of document.querySelectorAll('.bytes .s:not(.pad)')) {
  ++cells;
  const path = el.title.slice(0, el.title.indexOf(': '));
  if (el.textContent !== path) found.push(path + ' shows ' + el.textContent);
  if (el.scrollWidth > el.clientWidth || el.scrollHeight > el.clientHeight) found.push(path + ' is cut');
}
console.log('cells ' + cells + ', faults: ' + found.join('; '));
</script>
)");
  Outcome r = Render("printed", html, 794, 1123);
  EXPECT_EQ(r.status, 0) << r.err;
  const std::string lines = ConsoleLines(r.err);
  // state, 3 temperatures, 8 cells of 2 scalars, the winding temperature:
  // 21 scalars in 22 pieces (cells[1].millivolt, bytes 7 and 8, runs into
  // the next row).
  EXPECT_NE(lines.find("\"cells 22, faults: \""), std::string::npos) << lines;
}

TEST_F(ChromiumRenders, SeesWhatThePageWouldLoad) {
  std::string html = ExampleCatalogue(false);
  const std::string heading = "<h1>Message catalogue</h1>";
  html.insert(html.find(heading) + heading.size(), "<img src=\"logo.png\"><script>console.log(1)</script>");
  Outcome r = Render("loads", html);
  EXPECT_EQ(r.status, 0) << r.err;
  const std::string lines = ConsoleLines(r.err);
  EXPECT_NE(lines.find("logo.png"), std::string::npos) << lines;
  EXPECT_NE(lines.find("inline script"), std::string::npos) << lines;
}

}  // namespace
