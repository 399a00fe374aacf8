// Quoting and printability, checked against fixed cases, against
// UnicodeData.txt for every code point, and against Go's strconv.Quote.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "support/gotool.hpp"
#include "util/printable.hpp"
#include "util/quote.hpp"

namespace {

using tavrel::testing::WriteFile;
using tavrel::util::IsPrint;
using tavrel::util::Quote;

// The tables as Debian's unicode-data package installs them. A test whose table cannot be opened
// skips rather than fails.
constexpr const char* kUnicodeData = "/usr/share/unicode/UnicodeData.txt";
constexpr const char* kDerivedAge = "/usr/share/unicode/DerivedAge.txt";
constexpr char32_t kMaxRune = 0x10FFFF;

// UTF-8 of a code point; surrogates become U+FFFD, as Go's string(rune) does.
std::string Encode(char32_t r) {
  // Left alone, U+D800 would come out as ED A0 80, which is not valid UTF-8 and quotes as three \x
  // escapes, while the Go line for it quotes U+FFFD.
  if (r >= 0xD800 && r <= 0xDFFF) r = 0xFFFD;
  std::string s;
  if (r < 0x80) {
    s += static_cast<char>(r);
  } else if (r < 0x800) {
    // U+00E9, for example, gives 0xC0 | 3 and 0x80 | 0x29, the bytes C3 A9.
    s += static_cast<char>(0xC0 | (r >> 6));
    s += static_cast<char>(0x80 | (r & 0x3F));
  } else if (r < 0x10000) {
    s += static_cast<char>(0xE0 | (r >> 12));
    s += static_cast<char>(0x80 | ((r >> 6) & 0x3F));
    s += static_cast<char>(0x80 | (r & 0x3F));
  } else {
    s += static_cast<char>(0xF0 | (r >> 18));
    s += static_cast<char>(0x80 | ((r >> 12) & 0x3F));
    s += static_cast<char>(0x80 | ((r >> 6) & 0x3F));
    s += static_cast<char>(0x80 | (r & 0x3F));
  }
  return s;
}

// Reads "XXXX;...;Cat;..." lines (ranges given as First/Last pairs) into a
// category per code point; unassigned code points get "Cn".
std::vector<std::string> ReadCategories(std::ifstream& in) {
  // One entry per code point, 0x110000 in all, so callers may index with anything up to kMaxRune.
  // Whatever the file does not list keeps "Cn" and counts as not printable.
  std::vector<std::string> cat(kMaxRune + 1, "Cn");
  std::string line;
  char32_t rangeStart = 0;
  while (std::getline(in, line)) {
    std::vector<std::string> fields;
    std::stringstream ss(line);
    for (std::string f; std::getline(ss, f, ';');) fields.push_back(f);
    // Guards fields[0] to fields[2] below; a blank line yields no fields at all.
    if (fields.size() < 3) continue;
    const auto code = static_cast<char32_t>(std::stoul(fields[0], nullptr, 16));
    const std::string& name = fields[1];
    // A First line only opens a range: its code is kept until the Last line, which supplies the
    // inclusive end and the category for the whole range.
    if (name.find(", First>") != std::string::npos) {
      rangeStart = code;
      continue;
    }
    const char32_t first = name.find(", Last>") != std::string::npos ? rangeStart : code;
    for (char32_t c = first; c <= code; ++c) cat[c] = fields[2];
  }
  return cat;
}

TEST(Quote, EscapesExactlyAsGoDoes) {
  // The wanted texts are mostly raw strings, so a backslash in them is a backslash in the output.
  // The input that starts with a NUL is given its length, 4, because a plain literal would end at
  // the NUL and be empty.
  const struct {
    std::string in;
    std::string want;
  } cases[] = {
      {"", R"("")"},
      {"aname", R"("aname")"},
      {"a b~", R"("a b~")"},
      {"say \"hi\" \\o/", R"("say \"hi\" \\o/")"},
      {"\a\b\f\n\r\t\v", R"("\a\b\f\n\r\t\v")"},
      {std::string("\0\x01\x1f\x7f", 4), R"("\x00\x01\x1f\x7f")"},
      // Bytes that are not valid UTF-8, one escape per byte.
      {"\xff", R"("\xff")"},
      {"a\xe2\x90", R"("a\xe2\x90")"},
      {"\xc0\x80", R"("\xc0\x80")"},
      {"\xed\xa0\x80", R"("\xed\xa0\x80")"},
      {"\xf4\x90\x80\x80", R"("\xf4\x90\x80\x80")"},
      // Printable non-ASCII characters stay as they are.
      {"\xc3\xa9\xe6\xbc\xa2", "\"\xc3\xa9\xe6\xbc\xa2\""},
      {"\xe2\x90\x9a", "\"\xe2\x90\x9a\""},
      {"\xef\xbf\xbd", "\"\xef\xbf\xbd\""},
      {"\xf0\x9f\x98\x80", "\"\xf0\x9f\x98\x80\""},
      // Other characters by their code point.
      {"\xef\xbb\xbf", R"("\ufeff")"},
      {"\xc2\xa0", R"("\u00a0")"},
      {"\xc2\x85", R"("\u0085")"},
      {"\xe2\x80\xa8", R"("\u2028")"},
      {"\xee\x80\x80", R"("\ue000")"},
      {"\xf3\xa0\x80\x81", R"("\U000e0001")"},
      {"\xf4\x8f\xbf\xbf", R"("\U0010ffff")"},
      {"# note\tend", R"("# note\tend")"},
  };
  for (const auto& c : cases) EXPECT_EQ(Quote(c.in), c.want) << "input " << c.want;
}

TEST(IsPrint, FixedCases) {
  EXPECT_TRUE(IsPrint(U' '));
  EXPECT_TRUE(IsPrint(U'~'));
  EXPECT_TRUE(IsPrint(U'\u00e9'));      // é
  EXPECT_TRUE(IsPrint(U'\u6f22'));      // 漢
  EXPECT_TRUE(IsPrint(U'\u241a'));      // ␚
  EXPECT_FALSE(IsPrint(U'\t'));
  EXPECT_FALSE(IsPrint(0x7F));
  EXPECT_FALSE(IsPrint(U'\ufeff'));     // format character
  EXPECT_FALSE(IsPrint(U'\u00a0'));     // a space other than U+0020
  EXPECT_FALSE(IsPrint(U'\U0010ffff'));
  // One past the largest code point: a value out of range must answer false.
  EXPECT_FALSE(IsPrint(0x110000));
}

TEST(IsPrint, AgreesWithUnicodeDataForEveryCodePoint) {
  std::ifstream in(kUnicodeData);
  if (!in) GTEST_SKIP() << "*** " << kUnicodeData << " is missing (Debian package unicode-data): not checked ***";
  const std::vector<std::string> cat = ReadCategories(in);
  int mismatches = 0;
  for (char32_t c = 0; c <= kMaxRune; ++c) {
    // Printable means a category beginning with L, M, N, P or S, plus the plain space. U+0020
    // needs its own test because its category is Zs, which also holds U+00A0 and must otherwise be
    // refused.
    const bool want = c == U' ' || std::string("LMNPS").find(cat[c][0]) != std::string::npos;
    // The count goes up only on a mismatch, as && stops before it otherwise. Ten are described and
    // the rest only counted, which the final check still sees.
    if (IsPrint(c) != want && ++mismatches <= 10) {
      ADD_FAILURE() << std::hex << "U+" << static_cast<unsigned>(c) << " category " << cat[c];
    }
  }
  EXPECT_EQ(mismatches, 0);
}

// Code points assigned after Unicode 13, the version of Go 1.19's tables.
std::vector<bool> NewerThanUnicode13(std::ifstream& in) {
  std::vector<bool> newer(kMaxRune + 1, false);
  std::string line;
  while (std::getline(in, line)) {
    if (line.empty() || line[0] == '#') continue;
    const auto semi = line.find(';');
    const std::string range = line.substr(0, semi);
    // stoi skips blanks after the semicolon and stops at the dot, so an age of 14.0 gives 14.
    const int major = std::stoi(line.substr(semi + 1));
    if (major <= 13) continue;
    const auto dots = range.find("..");
    // stoul stops at the first character that is not a hex digit, so "1F6DC..1F6DF" gives 0x1F6DC
    // here, and the part after the dots gives the inclusive end.
    const auto first = static_cast<char32_t>(std::stoul(range, nullptr, 16));
    const auto last =
        dots == std::string::npos ? first : static_cast<char32_t>(std::stoul(range.substr(dots + 2), nullptr, 16));
    for (char32_t c = first; c <= last; ++c) newer[c] = true;
  }
  return newer;
}

// Go prints strconv.Quote of every one-character string and of every lone
// byte 0x80..0xFF; the same inputs must quote the same here, apart from
// characters newer than Go's Unicode tables.
TEST(Quote, AgreesWithGoStrconvQuote) {
  std::ifstream ages(kDerivedAge);
  if (!ages) GTEST_SKIP() << "*** " << kDerivedAge << " is missing (package unicode-data): not checked ***";
  GOTOOL_REQUIRE(go, "go");
  const std::vector<bool> newer = NewerThanUnicode13(ages);

  const gotool::fs::path dir = gotool::WorkDir();
  gotool::WriteModule(dir);
  WriteFile(dir / "main.go",
            "package main\n"
            "import (\"bufio\"; \"fmt\"; \"os\"; \"strconv\")\n"
            "func main() {\n"
            "  w := bufio.NewWriter(os.Stdout)\n"
            "  for r := 0; r <= 0x10FFFF; r++ { fmt.Fprintln(w, strconv.Quote(string(rune(r)))) }\n"
            "  for b := 0x80; b <= 0xFF; b++ { fmt.Fprintln(w, strconv.Quote(string([]byte{byte(b)}))) }\n"
            "  w.Flush()\n"
            "}\n");
  const tavrel::testing::Outcome run = gotool::Run({go, "run", "main.go"}, dir);
  ASSERT_EQ(run.status, 0) << run.err;
  std::vector<std::string> lines;
  {
    std::istringstream out(run.out);
    // Go's quoting escapes newlines, so each input takes one line and the index of a line is its
    // code point.
    for (std::string line; std::getline(out, line);) lines.push_back(std::move(line));
  }
  // 1,114,112 code points and 128 lone bytes make 1,114,240 lines. This must hold before the
  // indexing below, which is unchecked.
  ASSERT_EQ(lines.size(), kMaxRune + 1 + 0x80);

  int mismatches = 0;
  for (char32_t c = 0; c <= kMaxRune; ++c) {
    if (newer[c]) continue;
    const std::string got = Quote(Encode(c));
    if (got != lines[c] && ++mismatches <= 10) {
      ADD_FAILURE() << std::hex << "U+" << static_cast<unsigned>(c) << ": " << got << " vs Go " << lines[c];
    }
  }
  for (int b = 0x80; b <= 0xFF; ++b) {
    // The lone bytes follow the code points: 0x80 is at index 0x110000 and 0xFF at 0x11007F.
    EXPECT_EQ(Quote(std::string(1, static_cast<char>(b))), lines[kMaxRune + 1 + (b - 0x80)]);
  }
  EXPECT_EQ(mismatches, 0);
}

}  // namespace
