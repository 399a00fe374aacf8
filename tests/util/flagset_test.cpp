// The flag set beyond what tavrelgen's five options exercise (those are
// compared with Go's flag package in tests/driver/flags_test.cpp): usage
// entries of one-letter and default-on switches, as Go 1.19 prints them,
// a caller's own usage head, and options read by a function (Go's
// flag.Func: repeated, or checked as read) and `quoted` value names,
// compared with a Go program built here.
#include "util/flagset.hpp"

#include <gtest/gtest.h>

#include "support/gotool.hpp"
#include "util/quote.hpp"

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

// A program with an option of each kind that tavrel's commands use: a
// repeated one checked as read (-node), a choice (-format), text with a
// quoted value name (-o), a switch with one (-W), and a help with a
// single backquote (-q). It prints what it read.
constexpr const char* kGoProgram = R"(package main

import (
	"errors"
	"flag"
	"fmt"
	"strings"
)

func main() {
	var nodes []string
	format := "md"
	o := flag.String("o", "", "Write to `FILE` instead of standard output")
	w := flag.Bool("W", false, "Be `strict`")
	q := flag.String("q", "x", "A single ` quote")
	flag.Func("node", "A node and the messages it receives, as `NAME=MSG,MSG,...`; repeat it", func(v string) error {
		if !strings.Contains(v, "=") {
			return errors.New("want NAME=MSG,MSG,...")
		}
		nodes = append(nodes, v)
		return nil
	})
	flag.Func("format", "md or html", func(v string) error {
		if v != "md" && v != "html" {
			return errors.New("want md or html")
		}
		format = v
		return nil
	})
	flag.Parse()
	fmt.Printf("o=%q W=%v q=%q node=%q format=%q args=%q\n", *o, *w, *q, nodes, format, flag.Args())
}
)";

std::string QuotedList(const std::vector<std::string>& items) {
  std::string out = "[";
  for (std::size_t i = 0; i < items.size(); ++i) out += (i ? " " : "") + Quote(items[i]);
  return out + "]";
}

// What the Go program prints and exits with, from our flag set.
testing::Outcome ReadWithOurs(const std::vector<std::string>& argv) {
  std::vector<std::string> nodes;
  std::string o, q = "x", format = "md";
  bool w = false;
  FlagSet flags("Usage of " + argv[0] + ":\n",
                {
                    {"o", "Write to `FILE` instead of standard output", &o},
                    {"W", "Be `strict`", &w},
                    {"q", "A single ` quote", &q},
                    {"node", "A node and the messages it receives, as `NAME=MSG,MSG,...`; repeat it",
                     [&](std::string_view v) -> std::optional<std::string> {
                       if (v.find('=') == std::string_view::npos) return "want NAME=MSG,MSG,...";
                       nodes.emplace_back(v);
                       return std::nullopt;
                     }},
                    {"format", "md or html",
                     [&](std::string_view v) -> std::optional<std::string> {
                       if (v != "md" && v != "html") return "want md or html";
                       format = v;
                       return std::nullopt;
                     }},
                });
  FlagOutcome outcome = flags.Parse(std::span<const std::string>(argv).subspan(1));
  testing::Outcome result;
  result.err = outcome.diagnostics;
  result.status = outcome.exitStatus.value_or(0);
  if (!outcome.exitStatus) {
    result.out = "o=" + Quote(o) + " W=" + (w ? "true" : "false") + " q=" + Quote(q) + " node=" + QuotedList(nodes) +
                 " format=" + Quote(format) + " args=" + QuotedList(outcome.args) + "\n";
  }
  return result;
}

TEST(FlagSet, FunctionsAndValueNamesAsGoReadsThem) {
  GOTOOL_REQUIRE(go, "go");
  testing::TempDir dir;
  testing::WriteFile(dir / "main.go", kGoProgram);
  gotool::WriteModule(dir.path(), "flagfunc");
  testing::Outcome built = gotool::Run({go, "build", "-o", "flagfunc", "main.go"}, dir.path());
  ASSERT_EQ(built.status, 0) << built.out << built.err;

  const std::vector<std::vector<std::string>> table = {
      {"prog", "-h"},
      {"prog", "-node", "a=X,Y", "--node=b=", "-node", "c=X", "f.tavrel"},
      {"prog", "-node", "a"},
      {"prog", "-node"},
      {"prog", "-node="},
      {"prog", "-format", "html", "-format=md", "-o", "-", "x"},
      {"prog", "-format", "pdf"},
      {"prog", "-format", "HTML", "-node", "a=b"},
      {"prog", "-node", "a=\xff\"", "-W=0", "-q", ""},
      {"prog", "-W", "-node", "x=1", "--", "-node"},
  };
  for (const std::vector<std::string>& argv : table) {
    std::string shown;
    for (const std::string& arg : argv) shown += " [" + arg + "]";
    SCOPED_TRACE("argv:" + shown);
    testing::Launch run;
    run.program = (dir / "flagfunc").string();
    run.argv = argv;
    testing::Outcome theirs = testing::Run(run);
    testing::Outcome ours = ReadWithOurs(argv);
    EXPECT_EQ(ours.status, theirs.status);
    EXPECT_EQ(ours.err, theirs.err);
    EXPECT_EQ(ours.out, theirs.out);
  }
}

}  // namespace
}  // namespace tavrel::util
