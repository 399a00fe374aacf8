// Diagnostics as editors and CI read them: FILE:LINE:COLUMN within the
// file the text came from, the source line, and a caret line under the
// offending text that lines up also after tabs and non-ASCII characters.
#include "diag/render.hpp"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace tavrel::diag {
namespace {

struct Files {
  std::string text;
  std::vector<SourceFile> files;
};

Files Join(const std::vector<std::pair<std::string, std::string>>& named) {
  Files f;
  for (const auto& [name, content] : named) {
    f.text += content;
    f.files.push_back({name, content.size()});
  }
  return f;
}

// `at` is the offset of the first occurrence of `what` after `from`.
util::Span Find(const std::string& text, const std::string& what, std::size_t from = 0) {
  return {static_cast<int64_t>(text.find(what, from)), static_cast<int64_t>(what.size())};
}

TEST(Render, PlacesTheTextInItsFileWithACaretLine) {
  struct Case {
    const char* title;
    std::vector<std::pair<std::string, std::string>> files;
    std::string what;  // the offending text, found in the joined text
    std::string want;
  };
  const std::vector<Case> cases = {
      {"first line", {{"a.tavrel", "mesage M 0x1 {}\n"}}, "mesage",
       "a.tavrel:1:1: error: E\nmesage M 0x1 {}\n^~~~~~\n"},
      {"line 3 of the second file",
       {{"a.tavrel", "struct A {\n x int8\n}\n"}, {"b.tavrel", "\n# c\nmessage B 0x1 { p struct Q }\n"}}, "Q }",
       "b.tavrel:3:26: error: E\nmessage B 0x1 { p struct Q }\n                         ^~~\n"},
      {"tabs are one column and stay in the caret line", {{"t.tavrel", "message M 0x1 {\n\tp\tstruct Pont\n}\n"}},
       "Pont", "t.tavrel:2:11: error: E\n\tp\tstruct Pont\n\t \t       ^~~~\n"},
      {"characters, not bytes", {{"u.tavrel", "a \xC3\xA9 b\n"}}, "b", "u.tavrel:1:5: error: E\na \xC3\xA9 b\n    ^\n"},
      {"a multi-byte character under the caret", {{"u.tavrel", "a \xC3\xA9\xC3\xA9\n"}}, "\xC3\xA9\xC3\xA9",
       "u.tavrel:1:3: error: E\na \xC3\xA9\xC3\xA9\n  ^~\n"},
      {"a span that runs over the line end stops there", {{"c.tavrel", "x # open\nnext\n"}}, "# open\nnext",
       "c.tavrel:1:3: error: E\nx # open\n  ^~~~~~\n"},
      {"carriage returns end no line and are not shown", {{"w.tavrel", "struct A {\r\n  x int8\r\n}\r\n"}}, "x",
       "w.tavrel:2:3: error: E\n  x int8\n  ^\n"},
      {"a file that runs on into the next: the place is in the first",
       {{"a.tavrel", "struct A { x in"}, {"b.tavrel", "t8 }\n"}}, "int8",
       "a.tavrel:1:14: error: E\nstruct A { x in\n             ^~\n"},
      {"empty files hold no place", {{"e.tavrel", ""}, {"b.tavrel", "x"}, {"f.tavrel", ""}}, "x",
       "b.tavrel:1:1: error: E\nx\n^\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.title);
    Files f = Join(c.files);
    SourceMap map(f.text, f.files);
    EXPECT_EQ(Render({Severity::kError, Find(f.text, c.what), "E", {}}, &map, "tool"), c.want);
  }
}

// The end of the input lies at the end of the last file that is not empty:
// on an empty last line when the text ends with a line feed.
TEST(Render, EndOfTheInput) {
  struct Case {
    std::vector<std::pair<std::string, std::string>> files;
    std::string want;
  };
  const std::vector<Case> cases = {
      {{{"a.tavrel", "struct A {"}}, "a.tavrel:1:11: error: E\nstruct A {\n          ^\n"},
      {{{"a.tavrel", "struct A {\n"}}, "a.tavrel:2:1: error: E\n\n^\n"},
      {{{"a.tavrel", "struct A {\n"}, {"b.tavrel", ""}}, "a.tavrel:2:1: error: E\n\n^\n"},
      {{{"a.tavrel", ""}}, "a.tavrel:1:1: error: E\n\n^\n"},
  };
  for (const Case& c : cases) {
    Files f = Join(c.files);
    SourceMap map(f.text, f.files);
    EXPECT_EQ(Render({Severity::kError, util::Span{static_cast<int64_t>(f.text.size()), 0}, "E", {}}, &map, "tool"),
              c.want);
  }
}

TEST(Render, NotesFollowAndPlacelessDiagnosticsNameTheOrigin) {
  Files f = Join({{"a.tavrel", "message A 0x1 { a uint8 }\nmessage B 0x1 { a uint8 }\n"}});
  SourceMap map(f.text, f.files);
  Diagnostic d{Severity::kWarning, Find(f.text, "0x1", 30), "clash", {{Severity::kNote, Find(f.text, "0x1"), "here", {}}}};
  EXPECT_EQ(Render(d, &map, "tool"),
            "a.tavrel:2:11: warning: clash\nmessage B 0x1 { a uint8 }\n          ^~~\n"
            "a.tavrel:1:11: note: here\nmessage A 0x1 { a uint8 }\n          ^~~\n");
  EXPECT_EQ(Render({Severity::kError, std::nullopt, "open x: no such file or directory", {}}, nullptr, "tavrel check"),
            "tavrel check: error: open x: no such file or directory\n");
}

// Locating in input order stays linear on a long line, and gives the same
// columns as locating each offset afresh.
TEST(SourceMap, ColumnsOnALongLineInAnyOrder) {
  std::string line;
  for (int i = 0; i < 1000; ++i) line += "a\t\xC3\xA9 ";
  SourceMap map(line, {{"long.tavrel", line.size()}});
  for (int64_t offset : {4000, 7, 3996, 0, 4, 3999, 5000}) {
    SourceMap fresh(line, {{"long.tavrel", line.size()}});
    EXPECT_EQ(map.Locate(offset).column, fresh.Locate(offset).column) << offset;
  }
  EXPECT_EQ(map.Locate(5).column, 5);  // after a, tab, é and a space: four characters in five bytes
}

}  // namespace
}  // namespace tavrel::diag
