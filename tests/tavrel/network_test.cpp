// A network file through tavrel check where a transcript of
// tests/e2e/cases/tavrel/check/network/ cannot say it: a byte that is not
// UTF-8.
#include <gtest/gtest.h>

#include "support/files.hpp"
#include "support/process.hpp"

namespace tavrel::testing {
namespace {

TEST(Network, AByteThatIsNotUtf8) {
  TempDir dir;
  WriteFile(dir / "a.tavrel",
            "message Status 0x10s { a uint8 }\n"
            "message Command 0x200 { a uint8 }\n"
            "message Limit 0x300 { a uint8 }\n"
            "struct Cell { v uint8 }\n"
            "enum Mode uint8 { Off 0 }\n");
  WriteFile(dir / "n.tavnet", "node ctl 1 \xff { }\n");
  const Outcome o = RunAs(TAVREL_COMPANION, {"tavrel", "check", "-network", "n.tavnet", "a.tavrel"}, dir.path());
  EXPECT_EQ(o.err,
            "n.tavnet:1:12: error: expected '{', found the byte 0xFF, which is not UTF-8\n"
            "node ctl 1 \xff { }\n"
            "           ^\n");
  EXPECT_EQ(o.status, 1);
}

}  // namespace
}  // namespace tavrel::testing
