// The transcript reader on the forms cases/README.md allows and refuses:
// a mistake here would run a case other than the one written, or none.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "e2e/run_case.hpp"

namespace tavrel::testing {
namespace {

TEST(Transcript, TheFirstWordNamesTheProgram) {
  const RunCase gen = ReadTranscript("$ tavrelgen -version\n--- status 0\n");
  EXPECT_EQ(gen.program, "tavrelgen");
  EXPECT_EQ(gen.args, std::vector<std::string>{"-version"});
  const RunCase tavrel = ReadTranscript("# title\n$ tavrel check '' a.tavrel\n--- status 1\n");
  EXPECT_EQ(tavrel.program, "tavrel");
  EXPECT_EQ(tavrel.args, (std::vector<std::string>{"check", "", "a.tavrel"}));
}

TEST(Transcript, StandardInputAndOnly) {
  const RunCase c = ReadTranscript(
      "$ tavrel decode d.tavrel\n--- input d.tavrel\nx\n--- stdin\n123#01\n7FF#\n\\ No newline at end of file\n"
      "--- status 0\n--- only\n");
  EXPECT_EQ(c.input, "123#01\n7FF#");
  EXPECT_TRUE(c.only);
  EXPECT_FALSE(ReadTranscript("$ tavrel help\n--- status 0\n").only);
  EXPECT_EQ(ReadTranscript("$ tavrel help\n--- status 0\n").input, "");
}

TEST(Transcript, Refusals) {
  for (const char* text : {
           "$ sh -c true\n--- status 0\n",                           // another program
           "$ tavrel help\n$ tavrel help\n--- status 0\n",           // two commands
           "$ /bin/tavrel help\n--- status 0\n",                     // a path, not the name
           "$ tavrel decode\n--- stdin\n\n--- stdin\n\n--- status 0\n",  // a second stdin
           "$ tavrel decode\n--- stdin x\n--- status 0\n",           // stdin takes no name
           "$ tavrel json\n--- status 0\n--- only\ntext\n",          // only takes no text
           "$ tavrel json\n--- status 0\n--- only\n--- only\n",      // a second only
       }) {
    SCOPED_TRACE(text);
    EXPECT_THROW(ReadTranscript(text), std::invalid_argument);
  }
}

}  // namespace
}  // namespace tavrel::testing
