// The block text against std::string built the plain way: every length a
// copy takes a different path for, blocks handed on mid-text, and the
// sink seeing only whole blocks until the end.
#include "util/blocktext.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using tavrel::util::BlockText;
using tavrel::util::kBlockSize;
using tavrel::util::Sink;

// Keeps each write apart, to see the block sizes.
class Recorder : public Sink {
 public:
  void Write(std::string_view text) override { writes.emplace_back(text); }
  std::string Joined() const {
    std::string all;
    for (const std::string& w : writes) all += w;
    return all;
  }
  std::vector<std::string> writes;
};

// A text of `n` bytes that differ from their neighbours, so a byte copied
// to the wrong place shows.
std::string Text(std::size_t n, char first) {
  std::string s;
  for (std::size_t i = 0; i < n; ++i) s += static_cast<char>(first + i % 23);
  return s;
}

TEST(BlockText, CopiesEveryLengthAcrossBlocks) {
  Recorder sink;
  std::string expected;
  {
    BlockText out(sink);
    // Past three blocks in all, so that copies straddle the handing on.
    for (int round = 0; expected.size() < 3 * kBlockSize + 1000; ++round) {
      for (std::size_t n = 0; n <= 140; ++n) {
        const std::string piece = Text(n, static_cast<char>('A' + round % 7));
        out.Put(piece);
        expected += piece;
        out.Put("|");
        expected += "|";
        out.Pass();
      }
    }
    // One piece larger than a block, in the middle of a unit.
    const std::string large = Text(2 * kBlockSize + 5, 'a');
    out.Put(large);
    expected += large;
    out.Finish();
  }
  EXPECT_EQ(sink.Joined(), expected);
  ASSERT_GT(sink.writes.size(), 3u);
  for (std::size_t i = 0; i + 1 < sink.writes.size(); ++i) {
    EXPECT_GE(sink.writes[i].size(), kBlockSize) << "write " << i;
  }
}

TEST(BlockText, PaddedBlocksBlanksAndNumbers) {
  struct Case {
    unsigned long long value;
    const char* decimal;
    const char* hex;
  };
  const Case numbers[] = {
      {0, "0", "0"}, {9, "9", "9"}, {10, "10", "a"}, {255, "255", "ff"},
      {0x1fffffff, "536870911", "1fffffff"}, {18446744073709551615ull, "18446744073709551615", "ffffffffffffffff"},
  };
  static constexpr char kPadded[16] = {'a', 'b', 'c', 'd', 'e', 'f', 'g', 'h', 'i', 'j', 'k', 'l', 'm', 'n', 'o', 'p'};
  Recorder sink;
  std::string expected;
  BlockText out(sink);
  for (const Case& c : numbers) {
    out.Decimal(c.value);
    out.Put(' ');
    out.Hex(c.value);
    expected += std::string(c.decimal) + " " + c.hex;
  }
  for (std::size_t n = 0; n <= 40; ++n) {
    out.Blanks(n);
    out.PutPadded(kPadded, n % 17);
    expected += std::string(n, ' ') + std::string(kPadded, n % 17);
  }
  out.Finish();
  EXPECT_EQ(sink.Joined(), expected);
}

}  // namespace
