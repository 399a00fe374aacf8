// Lists of names on a command line (tavrelgen's -receive, tavrel's -node).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "util/list.hpp"

namespace tavrel::util {
namespace {

TEST(List, SplitAtEveryCommaAsWritten) {
  struct Case {
    std::string value;
    std::vector<std::string> names;
  };
  const std::vector<Case> table = {
      {"", {}},
      {"A", {"A"}},
      {"A,B", {"A", "B"}},
      {"a, b", {"a", " b"}},
      {"a,,b", {"a", "", "b"}},
      {",", {"", ""}},
      {"A,A,", {"A", "A", ""}},
      {" ", {" "}},
  };
  for (const Case& c : table) {
    EXPECT_EQ(SplitList(c.value), c.names) << "value [" << c.value << "]";
  }
}

}  // namespace
}  // namespace tavrel::util
