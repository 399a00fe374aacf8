// tavrel compat against a Git revision, which a transcript cannot set up:
// the rules, the options and loading are cases of
// tests/e2e/cases/tavrel/compat/.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/files.hpp"
#include "support/process.hpp"

namespace tavrel::testing {
namespace {

// The old definitions at a revision of a temporary repository: named
// REF:PATH in the notes, paths relative to the current directory (here a
// subdirectory of the work tree), and the three ways -git can fail.
TEST(Compat, GitRevision) {
  TempDir repo;
  // Run takes a path: git where Debian puts it.
  const std::string gitProgram = "/usr/bin/git";
  ASSERT_TRUE(fs::exists(gitProgram)) << "git is needed";
  auto gitRun = [&](std::vector<std::string> args) {
    args.insert(args.begin(), {gitProgram, "-c", "user.name=t", "-c", "user.email=t@example.com"});
    Outcome o = testing::Run(args, repo.path());
    ASSERT_EQ(o.status, 0) << o.err;
  };
  WriteFile(repo / "defs/a.tavrel", "message A 0x10 {\n  a uint8\n}\n");
  gitRun({"init", "-q"});
  gitRun({"add", "defs/a.tavrel"});
  gitRun({"commit", "-q", "-m", "first"});
  WriteFile(repo / "defs/a.tavrel", "message A 0x10 {\n  a int8\n}\n");
  WriteFile(repo / "defs/b.tavrel", "message B 0x20 { b uint8 }\n");

  auto compat = [&](const std::vector<std::string>& args, const fs::path& cwd) {
    std::vector<std::string> argv = {"tavrel", "compat"};
    argv.insert(argv.end(), args.begin(), args.end());
    return RunAs(TAVREL_COMPANION, argv, cwd);
  };
  Outcome changed = compat({"-git", "HEAD", "a.tavrel"}, repo / "defs");
  EXPECT_EQ(changed.err,
            "a.tavrel:2:3: error: 'a' of message 'A' changed from uint8 to int8: values with the top bit set arrive "
            "with the other sign [field-signedness]\n"
            "  a int8\n"
            "  ^\n"
            "HEAD:a.tavrel:2:3: note: the old 'a' is here, at offset 0\n"
            "  a uint8\n"
            "  ^\n"
            "1 error, 0 warnings\n");
  EXPECT_EQ(changed.status, 1);

  Outcome json = compat({"-format", "json", "-git", "HEAD", "defs/a.tavrel"}, repo.path());
  EXPECT_EQ(json.out,
            "{\"rule\":\"field-signedness\",\"severity\":\"error\",\"message\":\"A\",\"text\":\"'a' of message 'A' "
            "changed from uint8 to int8: values with the top bit set arrive with the other sign\",\"new\":{\"file\":"
            "\"defs/a.tavrel\",\"line\":2,\"column\":3},\"old\":{\"file\":\"HEAD:defs/a.tavrel\",\"line\":2,"
            "\"column\":3}}\n");
  EXPECT_EQ(json.err, "");

  struct Failing {
    std::vector<std::string> args;
    fs::path cwd;
    std::string err;
  };
  TempDir outside;
  WriteFile(outside / "a.tavrel", "message A 0x10 { a uint8 }\n");
  for (const Failing& f : std::vector<Failing>{
           {{"-git", "HEAD", "a.tavrel", "b.tavrel"}, repo / "defs",
            "tavrel compat: error: -git HEAD: b.tavrel did not exist at HEAD\n"},
           {{"-git", "nosuch", "a.tavrel"}, repo / "defs", "tavrel compat: error: -git nosuch: unknown revision 'nosuch'\n"},
           {{"-git", "HEAD", "a.tavrel"}, outside.path(), "tavrel compat: error: -git HEAD: not inside a Git work tree\n"},
       }) {
    Outcome o = compat(f.args, f.cwd);
    EXPECT_EQ(o.err, f.err);
    EXPECT_EQ(o.status, 1);
  }
}

}  // namespace
}  // namespace tavrel::testing
