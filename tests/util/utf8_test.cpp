/*
 * Decodes the first character of a byte string and checks its rune and length in three ways:
 * against a table of named cases, against an encoder written here that runs over the whole code
 * point range, and against Go's decoder on sequences built from boundary bytes. Results are
 * compared as text such as U+20AC/3, the same form the Go program prints. The Go comparison
 * depends on order: the inputs, our lines and Go's lines all follow the iteration of one sorted
 * set.
 */
#include "util/utf8.hpp"

#include <gtest/gtest.h>

#include <cstdio>
#include <set>
#include <sstream>
#include <string>
#include <string_view>

#include "support/gotool.hpp"

namespace tavrel::util {
namespace {

using namespace std::string_view_literals;

std::string show(Decoded d) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "U+%04X/%zu", static_cast<unsigned>(d.rune),
                d.length);
  return buf;
}

TEST(DecodeRune, NamedCases) {
  struct Case {
    const char* what;
    // A view carries its length, so the NUL case is one byte long and not empty.
    std::string_view bytes;
    const char* decoded;
  };
  // An error is U+FFFD with length 1, however many bytes were bad or missing. The encoded U+FFFD
  // has the same rune but length 3, so the length tells them apart.
  const Case cases[] = {
      {"NUL", "\0"sv, "U+0000/1"},
      {"ASCII, rest ignored", "a\xFF"sv, "U+0061/1"},
      {"largest one byte", "\x7F"sv, "U+007F/1"},
      {"smallest two bytes", "\xC2\x80"sv, "U+0080/2"},
      {"largest two bytes", "\xDF\xBF"sv, "U+07FF/2"},
      {"smallest three bytes", "\xE0\xA0\x80"sv, "U+0800/3"},
      {"before the surrogates", "\xED\x9F\xBF"sv, "U+D7FF/3"},
      {"after the surrogates", "\xEE\x80\x80"sv, "U+E000/3"},
      {"byte-order mark", "\xEF\xBB\xBFx"sv, "U+FEFF/3"},
      {"a real replacement character", "\xEF\xBF\xBD"sv, "U+FFFD/3"},
      {"largest three bytes", "\xEF\xBF\xBF"sv, "U+FFFF/3"},
      {"smallest four bytes", "\xF0\x90\x80\x80"sv, "U+10000/4"},
      {"largest code point", "\xF4\x8F\xBF\xBF"sv, "U+10FFFF/4"},
      {"lone continuation byte", "\x80"sv, "U+FFFD/1"},
      {"overlong NUL", "\xC0\x80"sv, "U+FFFD/1"},
      {"overlong two bytes", "\xC1\xBF"sv, "U+FFFD/1"},
      {"overlong three bytes", "\xE0\x9F\xBF"sv, "U+FFFD/1"},
      {"overlong four bytes", "\xF0\x8F\xBF\xBF"sv, "U+FFFD/1"},
      {"first surrogate", "\xED\xA0\x80"sv, "U+FFFD/1"},
      {"last surrogate", "\xED\xBF\xBF"sv, "U+FFFD/1"},
      {"above U+10FFFF", "\xF4\x90\x80\x80"sv, "U+FFFD/1"},
      {"F5 never starts", "\xF5\x80\x80\x80"sv, "U+FFFD/1"},
      {"FF never starts", "\xFF"sv, "U+FFFD/1"},
      {"truncated two bytes", "\xC3"sv, "U+FFFD/1"},
      {"truncated three bytes", "\xE2\x82"sv, "U+FFFD/1"},
      {"truncated four bytes", "\xF0\x9F\x98"sv, "U+FFFD/1"},
      {"bad second byte", "\xC3\x28"sv, "U+FFFD/1"},
      {"bad third byte", "\xE2\x82\x28"sv, "U+FFFD/1"},
      {"bad fourth byte", "\xF0\x9F\x98\xC0"sv, "U+FFFD/1"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(show(DecodeRune(c.bytes)), c.decoded) << c.what;
  }
}

// The shortest encoding of a scalar value, written out from the bit
// layout independently of the decoder.
std::string encode(char32_t r) {
  std::string s;
  // Writes one continuation byte from the six bits of r at shift. For U+20AC the lead byte is E2,
  // then cont(6) gives 82 and cont(0) gives AC.
  auto cont = [&](int shift) { s += static_cast<char>(0x80 | ((r >> shift) & 0x3F)); };
  if (r < 0x80) {
    s += static_cast<char>(r);
  } else if (r < 0x800) {
    s += static_cast<char>(0xC0 | (r >> 6));
    cont(0);
  } else if (r < 0x10000) {
    s += static_cast<char>(0xE0 | (r >> 12));
    cont(6);
    cont(0);
  } else {
    s += static_cast<char>(0xF0 | (r >> 18));
    cont(12);
    cont(6);
    cont(0);
  }
  return s;
}

TEST(DecodeRune, EveryScalarValueRoundTrips) {
  for (char32_t r = 0; r <= 0x10FFFF; ++r) {
    const std::string s = encode(r);
    const Decoded d = DecodeRune(s + "\x80");  // a trailing byte is ignored
    // encode writes surrogates as three bytes like their neighbours, U+D800 as ED A0 80, and the
    // decoder must refuse them with length 1.
    const bool surrogate = r >= 0xD800 && r <= 0xDFFF;
    const Decoded want = surrogate ? Decoded{kRuneError, 1} : Decoded{r, s.size()};
    ASSERT_EQ(show(d), show(want)) << "for U+" << std::hex << unsigned(r);
  }
}

std::string hex(std::string_view bytes) {
  std::string out;
  for (char c : bytes) {
    // Two digits, a blank and the NUL fill the four bytes exactly. The cast below keeps bytes from
    // 0x80 up from being sign-extended to eight digits.
    char buf[4];
    std::snprintf(buf, sizeof buf, "%02X ", static_cast<unsigned char>(c));
    out += buf;
  }
  return out;
}

// Byte sequences around every boundary: each first byte, with later
// bytes at the edges of the ranges that matter, in every length 1 to 4.
std::set<std::string> boundarySequences() {
  // The values on either side of 0x90 and 0xA0 matter because F0 and F4 split their second byte at
  // 0x90, and E0 and ED at 0xA0.
  const unsigned char second[] = {0x00, 0x41, 0x7F, 0x80, 0x8F, 0x90,
                                  0x9F, 0xA0, 0xBF, 0xC0, 0xFF};
  const unsigned char later[] = {0x7F, 0x80, 0xBF, 0xC0};
  std::set<std::string> seqs;
  for (int b0 = 0; b0 < 256; ++b0) {
    for (unsigned char b1 : second) {
      for (unsigned char b2 : later) {
        for (unsigned char b3 : later) {
          const char full[4] = {char(b0), char(b1), char(b2), char(b3)};
          // Shorter prefixes recur across the inner loops and the set merges them, leaving 256 *
          // (1 + 11 + 44 + 176) = 59392 sequences. The explicit length keeps NUL bytes.
          for (std::size_t n = 1; n <= 4; ++n) seqs.emplace(full, n);
        }
      }
    }
  }
  return seqs;
}

// The same decoding as Go's unicode/utf8.DecodeRune, checked against Go
// itself on every boundary sequence.
TEST(DecodeRune, AgreesWithGo) {
  GOTOOL_REQUIRE(go, "go");
  const gotool::fs::path dir = gotool::WorkDir();
  gotool::WriteModule(dir);
  tavrel::testing::WriteFile(dir / "main.go", R"(package main

import (
	"bufio"
	"fmt"
	"os"
	"unicode/utf8"
)

func main() {
	data, err := os.ReadFile(os.Args[1])
	if err != nil {
		panic(err)
	}
	w := bufio.NewWriter(os.Stdout)
	for len(data) > 0 {
		n := int(data[0])
		r, size := utf8.DecodeRune(data[1 : 1+n])
		fmt.Fprintf(w, "U+%04X/%d\n", r, size)
		data = data[1+n:]
	}
	w.Flush()
}
)");
  const std::set<std::string> seqs = boundarySequences();
  std::string records;
  std::string mine;
  for (const std::string& s : seqs) {
    // A length byte, 1 to 4, comes before the bytes, since they can hold any value and no
    // separator would do; the Go program reads it back as n.
    records += static_cast<char>(s.size());
    records += s;
    mine += show(DecodeRune(s)) + "\n";
  }
  tavrel::testing::WriteFile(dir / "input", records);

  const tavrel::testing::Outcome run = gotool::Run({go, "run", "main.go", "input"}, dir);
  ASSERT_EQ(run.status, 0) << run.err;

  // Name the first sequence that differs rather than print both lists.
  std::istringstream want(run.out), got(mine);
  std::string w, g;
  for (const std::string& s : seqs) {
    std::getline(want, w);
    std::getline(got, g);
    if (w != g) {
      ADD_FAILURE() << "bytes " << hex(s) << ": Go " << w << ", ours " << g;
      break;
    }
  }
  // Also catches surplus lines at the end, which the loop over seqs does not read.
  EXPECT_TRUE(run.out == mine);
}

}  // namespace
}  // namespace tavrel::util
