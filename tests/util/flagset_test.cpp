// The flag set beyond what tavrelgen's five options exercise (those are
// compared with Go's flag package in tests/driver/flags_test.cpp): usage
// entries of one-letter and default-on switches, as Go 1.19 prints them,
// and a caller's own usage head.
#include "util/flagset.hpp"

#include <gtest/gtest.h>

namespace tavrel::util {
namespace {

TEST(FlagSet, UsageEntriesAsGoPrintsThem) {
  bool w = false, on = true;
  std::string s;
  FlagSet flags("usage: prog [options]\n", {{"on", "on by default", &on}, {"W", "one letter", &w},
                                             {"s", "one-letter text", &s}});
  EXPECT_EQ(flags.Usage(),
            "usage: prog [options]\n"
            "  -W\tone letter\n"
            "  -on\n    \ton by default (default true)\n"
            "  -s string\n    \tone-letter text\n");
}

TEST(FlagSet, ReadsIntoTheTargetsAndStopsAtTheFirstArgument) {
  bool w = false;
  std::string s = "x";
  FlagSet flags("head\n", {{"W", "", &w}, {"s", "", &s}});
  const std::vector<std::string> args = {"--W", "-s=", "a", "-W=false"};
  FlagOutcome outcome = flags.Parse(args);
  EXPECT_EQ(outcome.exitStatus, std::nullopt);
  EXPECT_TRUE(w);
  EXPECT_EQ(s, "");
  EXPECT_EQ(outcome.args, (std::vector<std::string>{"a", "-W=false"}));

  const std::vector<std::string> wrong = {"-W=maybe"};
  outcome = flags.Parse(wrong);
  EXPECT_EQ(outcome.exitStatus, 2);
  EXPECT_EQ(outcome.diagnostics,
            "invalid boolean value \"maybe\" for -W: parse error\nhead\n  -W\t\n  -s string\n    \t (default \"x\")\n");
}

}  // namespace
}  // namespace tavrel::util
