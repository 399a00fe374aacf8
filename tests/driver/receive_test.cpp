// The receive list checked against the messages defined.
#include <gtest/gtest.h>

#include "driver/receive.hpp"
#include "util/failure.hpp"

namespace tavrel::driver {
namespace {

// Runs CheckReceiveList over name lists against two messages, with an empty string standing for no
// failure. Empty and repeating lists pass.
TEST(ReceiveList, FirstUnknownNameFails) {
  std::vector<ast::Message> messages(2);
  messages[0].Name = "Status";
  messages[1].Name = "Command";
  auto failureOf = [&](const std::vector<std::string>& names) -> std::string {
    try {
      CheckReceiveList(names, messages);
    } catch (const util::Failure& failure) {
      return failure.what();
    }
    return "";
  };
  EXPECT_EQ(failureOf({}), "");
  EXPECT_EQ(failureOf({"Command", "Status", "Command"}), "");
  // Names match byte for byte, so the leading space stays and shows as a second blank; the first
  // unknown name hides "x".
  EXPECT_EQ(failureOf({"Status", " Command", "x"}), "error: message name  Command is not defined");
  EXPECT_EQ(failureOf({"Status", ""}), "error: message name  is not defined");
  EXPECT_EQ(failureOf({"status"}), "error: message name status is not defined");
}

}  // namespace
}  // namespace tavrel::driver
