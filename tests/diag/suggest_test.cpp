#include "diag/suggest.hpp"

#include <gtest/gtest.h>

#include <array>
#include <string>

namespace tavrel::diag {
namespace {

TEST(Suggest, EditDistance) {
  struct Case {
    const char* a;
    const char* b;
    std::size_t edits;
  };
  for (const Case& c : std::vector<Case>{
           {"message", "message", 0},
           {"mesage", "message", 1},    // a character left out
           {"messsage", "message", 1},  // one too many
           {"strcut", "struct", 1},     // two neighbours swapped
           {"LFET", "LEFT", 1},
           {"left", "LEFT", 1},  // case alone
           {"Lfet", "LEFT", 1},  // case does not count beside other edits
           {"uint64", "uint16", 2},
           {"enum", "struct", 5},
           {"", "abc", 3},
       }) {
    EXPECT_EQ(EditDistance(c.a, c.b), c.edits) << c.a << " " << c.b;
    EXPECT_EQ(EditDistance(c.b, c.a), c.edits) << c.b << " " << c.a;
  }
}

TEST(Suggest, NearestWithinTwoEditsAndFewerThanTyped) {
  const std::array<std::string_view, 4> names = {"Status", "Statux", "Command", "P"};
  struct Case {
    const char* typed;
    const char* want;  // "" for none
  };
  for (const Case& c : std::vector<Case>{
           {"Statu", "Status"},   // one edit from both: the first
           {"Statxu", "Statux"},  // nearer to the second
           {"Comand", "Command"},
           {"Commandxyz", ""},  // three edits
           {"Q", ""},           // one edit, but as many as typed
           {"Status", "Statux"},  // never itself
           {"status", "Status"},
       }) {
    std::optional<std::string_view> got = Nearest(c.typed, names);
    EXPECT_EQ(std::string(got.value_or("")), c.want) << c.typed;
  }
}

}  // namespace
}  // namespace tavrel::diag
