// The JSON of the sample network byte for byte against a file reviewed by
// eye (support/golden.hpp), and
// string literals for every byte a file name can hold.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "codegen/json/generator.hpp"
#include "codegen/json/string.hpp"
#include "support/files.hpp"
#include "support/golden.hpp"
#include "parser/parser.hpp"

namespace {

namespace fs = std::filesystem;
namespace json = tavrel::codegen::json;
using tavrel::testing::ReadFile;

const fs::path kCodegen = fs::path(TAVREL_SOURCE_DIR) / "tests" / "codegen";

TEST(JsonGolden, SampleNetwork) {
  auto schema = tavrel::parser::ParseDefinitions(ReadFile(kCodegen / "samples" / "network.tavrel"));
  tavrel::util::StringSink out;
  json::Generate(schema, {{"samples/network.tavrel", "other.tavrel"}}, out);
  tavrel::testing::CheckGolden(out.str(), kCodegen / "json" / "golden" / "network.json");
}

TEST(JsonString, Escapes) {
  const std::pair<std::string, std::string> cases[] = {
      {"", R"("")"},
      {"a-b/c_D9", R"("a-b/c_D9")"},  // every character a name may hold
      {"\"\\", R"("\"\\")"},
      {std::string("\0\x01\x1f\x7f", 4), "\"\\u0000\\u0001\\u001f\x7f\""},
      {"\b\f\n\r\t", R"("\b\f\n\r\t")"},
      {"gr\xc3\xbc\xc3\x9f \xe2\x82\xac \xf0\x9f\x9a\x97", "\"gr\xc3\xbc\xc3\x9f \xe2\x82\xac \xf0\x9f\x9a\x97\""},
      {"\xff\xc3(\xed\xa0\x80", R"("\ufffd\ufffd(\ufffd\ufffd\ufffd")"},  // no UTF-8; a surrogate
  };
  for (const auto& [in, want] : cases) {
    EXPECT_EQ(json::Quoted(in), want) << in;
  }
}

}  // namespace
