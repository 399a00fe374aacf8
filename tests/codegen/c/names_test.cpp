// The table of names the generated C uses (names.hpp, which tavrel check
// warns with) covers every name the generator writes besides the user's
// own and the locals and members of its functions; and every name it says
// the generated C declares is still written.
#include "codegen/c/names.hpp"

#include <gtest/gtest.h>

#include <regex>
#include <set>
#include <string>

#include "codegen/c/generator.hpp"
#include "support/files.hpp"
#include "support/process.hpp"
#include "parser/parser.hpp"
#include "util/sink.hpp"

namespace tavrel::codegen::c {
namespace {

// Names local to the generated functions (parameters, variables, members
// of fd_can_q_msg_t), and words of the preprocessor lines.
const std::set<std::string> kLocal = {"m",    "buf",  "v",      "i",       "msg",    "message_id", "smid",
                                      "source", "messageid", "id", "length", "data", "pragma", "once",
                                      "ifdef",  "endif", "include", "define", "__cplusplus"};

// The identifiers of C text: comment lines, string literals (the extern "C"
// and the include lines) and numbers left out.
std::set<std::string> Identifiers(const std::string& c) {
  std::string code = std::regex_replace(c, std::regex("//[^\n]*|/\\*[^*]*\\*/|\"[^\"\n]*\"|<[^>\n]*>"), " ");
  code = std::regex_replace(code, std::regex("\\b[0-9][0-9A-Za-z_]*"), " ");
  std::set<std::string> names;
  static const std::regex word("[A-Za-z_][A-Za-z0-9_]*");
  for (auto it = std::sregex_iterator(code.begin(), code.end(), word); it != std::sregex_iterator(); ++it) {
    names.insert(it->str());
  }
  return names;
}

TEST(KnownNames, CoverEveryNameTheGeneratorWrites) {
  const std::string text = testing::ReadFile(testing::fs::path(TAVREL_SOURCE_DIR) / "tests/codegen/c/schemas/kinds.tavrel");
  const ast::Tavrel schema = parser::ParseDefinitions(text + "message Src 0x70s { a uint8 }\nmessage Left 0x71 { a uint8 } LEFT\n");
  std::set<std::string> user;
  for (const auto& s : schema.Structs.InOrder()) {
    user.insert(std::string(s->Name()));
    for (const ast::BaseType& m : s->Elements) user.insert(std::string(m.Name()));
  }
  for (const auto& e : schema.Enums.InOrder()) {
    user.insert(std::string(e->Name()));
    for (const ast::EnumValue& v : e->Elements) user.insert(v.Name);
  }
  std::set<std::string> messages;
  std::vector<std::string> receive;
  for (const ast::Message& m : schema.Messages) {
    messages.insert(m.Name);
    for (const ast::Element& f : m.Elements) user.insert(std::string(ast::Name(f)));
    if (receive.size() < schema.Messages.size() / 2) receive.push_back(m.Name);  // some sent, some received
  }
  receive.push_back("Src");

  util::StringSink out;
  const Options options{"v2.2.0", "node.h", receive};
  GenerateHeader(schema, options, out);
  GenerateSource(schema, options, out);
  const std::set<std::string> written = Identifiers(out.str());
  for (const std::string& name : written) {
    if (kLocal.count(name) || user.count(name) || messages.count(name)) continue;
    std::optional<DerivedName> derived = SplitDerivedName(name);
    if (derived && messages.count(std::string(derived->messageName))) continue;
    EXPECT_TRUE(FindKnownName(name).has_value()) << name << " is written but not in the table";
  }
  for (const char* own : {"CAN_LEFT", "CAN_RIGHT", "nodeId", "work_buffer", "left_routing", "right_routing",
                          "dispatch_message", "init_tavrel", "my_node_id", "tavrel_get_routing_target"}) {
    EXPECT_TRUE(written.count(own)) << own << " is in the table but no longer written";
    ASSERT_TRUE(FindKnownName(own).has_value()) << own;
    EXPECT_EQ(FindKnownName(own)->origin, "the generated C") << own;
  }
  for (const char* prefix : {"message_", "messageID_", "marshal_message_", "unmarshal_message_", "send_message_",
                             "handle_message_", "handle_sourced_message_"}) {
    EXPECT_TRUE(written.count(prefix + std::string(prefix == std::string("handle_sourced_message_") ? "Src" : "Left")))
        << prefix;
  }
}

TEST(KnownNames, DerivedNamesSplitAtTheLongestPrefix) {
  struct Case {
    const char* name;
    const char* prefix;  // "" for none
    const char* message;
  };
  for (const Case& c : std::vector<Case>{
           {"handle_sourced_message_A", "handle_sourced_message_", "A"},
           {"handle_message_sourced_A", "handle_message_", "sourced_A"},
           {"unmarshal_message_A", "unmarshal_message_", "A"},
           {"messageID_A", "messageID_", "A"},
           {"message_ID_A", "message_", "ID_A"},
           {"message_", "", ""},
           {"messages_A", "", ""},
       }) {
    std::optional<DerivedName> d = SplitDerivedName(c.name);
    EXPECT_EQ(d ? std::string(d->prefix) : "", c.prefix) << c.name;
    EXPECT_EQ(d ? std::string(d->messageName) : "", c.message) << c.name;
  }
}

}  // namespace
}  // namespace tavrel::codegen::c
