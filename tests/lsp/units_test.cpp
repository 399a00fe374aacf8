// The server's pieces that count: UTF-16 places and the framing of a
// stream that arrives a byte at a time.
#include <gtest/gtest.h>

#include "lsp/framing.hpp"
#include "lsp/positions.hpp"

namespace tavrel::lsp {
namespace {

TEST(LspPositions, Utf16PlacesBothWays) {
  // ä is two bytes and one unit, ✓ three bytes and one unit, 😀 four bytes
  // and two units.
  const std::string text = "ab\nä✓😀x\r\n\nend";
  const LineIndex lines(text);
  struct Row {
    int64_t offset;
    Position at;
  } rows[] = {
      {0, {0, 0}}, {2, {0, 2}}, {3, {1, 0}}, {5, {1, 1}}, {8, {1, 2}}, {12, {1, 4}}, {13, {1, 5}},
      {16, {3, 0}}, {19, {3, 3}},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.offset);
    EXPECT_EQ(lines.At(r.offset), r.at);
    EXPECT_EQ(lines.Offset(r.at), r.offset);
  }
  EXPECT_EQ(lines.Offset({1, 3}), 12);    // inside 😀: after it
  EXPECT_EQ(lines.Offset({1, 40}), 13);   // past the line's end: before its \r\n
  EXPECT_EQ(lines.Offset({9, 0}), 19);    // past the last line: the end
  EXPECT_EQ(Utf16Length("\xff"), 1);      // a stray byte is one unit
}

TEST(LspFraming, MessagesFromPiecesOfAnySize) {
  const std::string stream = Framed("{\"a\":1}") + "content-length:  2 \r\nContent-Type: x\r\n\r\n[]" +
                             "X-Other: 1\r\n\r\n" + Framed("{}");
  FrameReader reader;
  std::vector<Frame> frames;
  for (char c : stream) {
    reader.Append(std::string_view(&c, 1));
    while (auto f = reader.Next()) frames.push_back(*f);
  }
  ASSERT_EQ(frames.size(), 4u);
  EXPECT_EQ(frames[0].body, "{\"a\":1}");
  EXPECT_EQ(frames[1].body, "[]");
  EXPECT_EQ(frames[2].fault, "no Content-Length header");
  EXPECT_EQ(frames[3].body, "{}");
}

}  // namespace
}  // namespace tavrel::lsp
