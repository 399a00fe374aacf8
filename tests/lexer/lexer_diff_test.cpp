// The lexer that reads names whole and looks words up, against the lexer
// it replaces (one state per keyword letter): every token's type, literal
// bytes, offset, line and column must agree, on the fuzz corpus, on every
// file and definition text under tests/ and examples/, and on generated
// inputs. TAVREL_LEXER_DIFF_SCALE multiplies the number of generated ones.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <random>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "lexer/old/lexer.hpp"
#include "parser/lexer.hpp"

namespace tavrel::parser {
namespace {

namespace fs = std::filesystem;

// The backslash is escaped too, as \x5c, so a literal \x41 in the input cannot be mistaken for an
// escaped byte.
std::string Escaped(std::string_view text) {
  std::string out;
  for (char c : text) {
    const auto b = static_cast<unsigned char>(c);
    if (b >= 0x20 && b < 0x7F && c != '\\') {
      out += c;
    } else {
      // Room for a backslash, x, two digits and the NUL. Two digits suffice because b is unsigned;
      // a negative char would print as eight.
      char buf[5];
      std::snprintf(buf, sizeof buf, "\\x%02x", b);
      out += buf;
    }
  }
  return out;
}

std::string Describe(const token::Token& t, std::string_view input) {
  // The literal must be a view into input for this subtraction to be valid. An empty one may point
  // anywhere, so it gets -1 instead.
  const auto offset = t.Lit.empty() ? -1 : static_cast<long>(t.Lit.data() - input.data());
  return std::to_string(t.Type) + " \"" + Escaped(t.Lit) + "\"@" + std::to_string(offset) + " " +
         std::to_string(t.Pos.Offset) + ":" + std::to_string(t.Pos.Line) + ":" + std::to_string(t.Pos.Column);
}

struct Totals {
  std::size_t inputs = 0;
  std::size_t bytes = 0;
  std::size_t tokens = 0;
  std::size_t mismatches = 0;
};

// Both lexers over one input, token by token, through the first EOF and
// two more calls.
void Compare(std::string_view input, const std::string& what, Totals& totals) {
  Lexer now(input);
  old::Lexer before(input);
  ++totals.inputs;
  totals.bytes += input.size();
  int eofs = 0;
  // If each token before the end takes at least one byte, n bytes give at most n tokens, and three
  // EOFs follow. The n + 4 calls allowed cover that and still stop a lexer that never reaches the
  // end.
  for (std::size_t i = 0; i <= input.size() + 3 && eofs < 3; ++i) {
    const token::Token a = now.Scan();
    const token::Token b = before.Scan();
    ++totals.tokens;
    const std::string da = Describe(a, input);
    const std::string db = Describe(b, input);
    if (da != db) {
      // Details are printed for the first ten differences in totals; later ones are only counted,
      // and the calling test fails on the count.
      if (++totals.mismatches <= 10) {
        ADD_FAILURE() << what << ": token " << i << " is " << da << ", was " << db << "\ninput: \"" << Escaped(input)
                      << "\"";
      }
      // After one difference the lexers may be out of step and every later token would differ, so
      // an input counts at most once.
      return;
    }
    // Looking at a is enough: equal descriptions include equal types.
    if (a.Type == token::TokenEOF) ++eofs;
  }
  if (eofs < 3) ADD_FAILURE() << what << ": no EOF";
}

std::string ReadFile(const fs::path& path) {
  // Binary mode keeps carriage returns and other bytes as they are. A file that cannot be opened
  // gives an empty text.
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// The string literals of a C++ source, decoded: plain ones with their
// escapes, and raw ones.
std::vector<std::string> StringLiterals(std::string_view src) {
  std::vector<std::string> out;
  std::size_t i = 0;
  auto hex = [](char c) {
    return (c >= '0' && c <= '9') ? c - '0' : (c >= 'a' && c <= 'f') ? c - 'a' + 10 : (c >= 'A' && c <= 'F') ? c - 'A' + 10 : -1;
  };
  // The order of the branches matters: comments and character literals are stepped over first, so
  // a quote inside them opens no string, and R" is tried before the plain quote.
  while (i < src.size()) {
    if (src.compare(i, 2, "//") == 0) {
      i = src.find('\n', i);
      if (i == std::string_view::npos) break;
    } else if (src.compare(i, 2, "/*") == 0) {
      i = src.find("*/", i);
      if (i == std::string_view::npos) break;
      i += 2;
    } else if (src[i] == '\'') {
      // A backslash takes the next character with it, so an escaped quote does not end the
      // literal.
      ++i;
      while (i < src.size() && src[i] != '\'') i += src[i] == '\\' ? 2 : 1;
      ++i;
    } else if (src.compare(i, 2, "R\"") == 0) {
      const std::size_t open = src.find('(', i);
      if (open == std::string_view::npos) break;
      // The raw literal ends at its own delimiter: one opened by R"x( closes at )x" and may hold
      // plain quotes and parentheses. Its text is taken without decoding escapes.
      const std::string close = ")" + std::string(src.substr(i + 2, open - i - 2)) + "\"";
      const std::size_t end = src.find(close, open);
      if (end == std::string_view::npos) break;
      out.emplace_back(src.substr(open + 1, end - open - 1));
      i = end + close.size();
    } else if (src[i] == '"') {
      std::string lit;
      ++i;
      while (i < src.size() && src[i] != '"') {
        // A backslash that is the last byte of the source has nothing to escape and is kept as it
        // is.
        if (src[i] != '\\' || i + 1 >= src.size()) {
          lit += src[i++];
          continue;
        }
        const char e = src[i + 1];
        i += 2;
        switch (e) {
          case 'n': lit += '\n'; break;
          case 't': lit += '\t'; break;
          case 'r': lit += '\r'; break;
          case 'a': lit += '\a'; break;
          case 'b': lit += '\b'; break;
          case 'f': lit += '\f'; break;
          case 'v': lit += '\v'; break;
          case 'x': {
            // A hex escape runs as long as hex digits follow, as in C++, and the cast keeps the
            // low byte.
            int v = 0;
            while (i < src.size() && hex(src[i]) >= 0) v = v * 16 + hex(src[i++]);
            lit += static_cast<char>(v);
            break;
          }
          default:
            if (e >= '0' && e <= '7') {
              int v = e - '0';
              // At most two more octal digits belong to the escape: \101 goes 1, 8, 65, which is
              // the letter A.
              for (int k = 0; k < 2 && i < src.size() && src[i] >= '0' && src[i] <= '7'; ++k) v = v * 8 + (src[i++] - '0');
              lit += static_cast<char>(v);
            } else {
              // Covers the escaped quote and backslash, which stand for themselves.
              lit += e;
            }
        }
      }
      // Steps over the closing quote. If the source ended first, the partial literal is still kept
      // and the outer loop stops.
      ++i;
      out.push_back(std::move(lit));
    } else {
      ++i;
    }
  }
  return out;
}

// An unset, non-numeric, zero or negative value counts as 1, so the random tests cannot be scaled
// down to nothing.
int Scale() {
  const char* s = std::getenv("TAVREL_LEXER_DIFF_SCALE");
  return s != nullptr && std::atoi(s) > 0 ? std::atoi(s) : 1;
}

void Report(const char* what, const Totals& t) {
  std::cout << what << ": " << t.inputs << " inputs, " << t.bytes << " bytes, " << t.tokens << " tokens, "
            << t.mismatches << " differences\n";
}

TEST(LexerDiff, FilesAndDefinitionTexts) {
  const fs::path root = TAVREL_SOURCE_DIR;
  Totals totals;
  for (const char* dir : {"fuzz/corpus", "tests", "examples"}) {
    for (const auto& entry : fs::recursive_directory_iterator(root / dir)) {
      if (!entry.is_regular_file()) continue;
      const std::string text = ReadFile(entry.path());
      const std::string name = fs::relative(entry.path(), root).string();
      Compare(text, name, totals);
      const std::string ext = entry.path().extension().string();
      // C++ sources are compared as whole texts above and then once per literal, so definitions
      // embedded in tests are also lexed from their own first byte.
      if (ext == ".cpp" || ext == ".hpp") {
        for (const std::string& lit : StringLiterals(text)) Compare(lit, name + " literal", totals);
      }
    }
  }
  Report("files and literals", totals);
  EXPECT_EQ(totals.mismatches, 0u);
  // Zero differences would also be the result of scanning almost nothing; this catches a wrong
  // root or emptied directories.
  EXPECT_GT(totals.inputs, 1000u);
}

TEST(LexerDiff, RandomBytes) {
  // The seed is fixed, and values are drawn with % because the standard fixes the output of
  // mt19937 but not that of the distributions. A failing input therefore comes back on the next
  // run.
  std::mt19937 rng(20240611);
  const std::string alphabet =
      "structmessagenumboolint8uint16int32 0123456789xXsSabcdefABCDEF{}[]#_-/.;=\"\t\n\r\v\f";
  Totals totals;
  for (int n = 0; n < 100000 * Scale(); ++n) {
    // Lengths run from 0 to 47, so empty inputs are covered as well.
    std::string input(rng() % 48, '\0');
    for (char& c : input) {
      const unsigned r = rng() % 4;
      // One character in four is any byte at all, NUL and non-ASCII included; the others come from
      // the alphabet, where words and numbers are likelier.
      c = r == 0 ? static_cast<char>(rng() % 256) : alphabet[rng() % alphabet.size()];
    }
    Compare(input, "random bytes", totals);
  }
  Report("random bytes", totals);
  EXPECT_EQ(totals.mismatches, 0u);
}

TEST(LexerDiff, RandomTokenSoups) {
  // Near misses of the keywords are the point: each prefix or extension must leave the keyword
  // path at the right letter. The NUL is built with a count because the literal "\0" would convert
  // to an empty string.
  const std::vector<std::string> pieces = {
      // words, their prefixes and extensions
      "struct", "message", "enum", "bool", "int8", "uint8", "int16", "uint16", "int32", "uint32", "s", "st", "str",
      "stru", "struc", "structs", "structure", "struct-a", "m", "mes", "messag", "messages", "e", "en", "enu", "enum2",
      "b", "bo", "boo", "bool_", "i", "in", "int", "int1", "int3", "int4", "int64", "int8x", "u", "uint", "uint3",
      "uint64", "uint80", "float32", "Struct", "ENUM", "LEFT", "RIGHT", "a-b/c_d", "x", "Z9", "_", "-", "/",
      // numbers
      "0", "00", "007", "12", "1234567890", "0x", "0x1F", "0xaF09", "0xs", "0x1Fs", "0x12ss", "0X10", "0xg", "12ab",
      // punctuation, other characters
      "{", "}", "[", "]", ";", ",", ".", "=", "\"", "#", std::string(1, '\0'),
      // whitespace and line ends
      " ", "  ", "\t", "\n", "\r", "\r\n", "\v", "\f",
      // comments, closed and open
      "# note\n", "#\n", "# \xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80\n", "# \xFF\xC0\t\r\n", "# open",
      // byte-order mark, other non-ASCII, invalid UTF-8
      "\xEF\xBB\xBF", "\xC3\xA9", "\xE2\x82\xAC", "\xC2\xA0", "\xF0\x9F\x98\x80", "\xFF", "\xC0\x80", "\xED\xA0\x80",
      "\xF0\x9F\x98", "\x80", "\xE2\x90\x9A"};
  // The empty separator is listed twice, so a third of the joins glue pieces together: int
  // followed by 8x, or 0x by 12, must be split alike by both lexers.
  const std::vector<std::string> separators = {"", "", " ", "\n", "\t", "\r\n"};
  std::mt19937 rng(7);
  Totals totals;
  for (int n = 0; n < 100000 * Scale(); ++n) {
    std::string input;
    // Takes 0 to 39 pieces, each followed by a separator, so an input may also end in whitespace
    // or in an open comment.
    for (unsigned k = rng() % 40; k > 0; --k) {
      input += pieces[rng() % pieces.size()];
      input += separators[rng() % separators.size()];
    }
    Compare(input, "token soup", totals);
  }
  Report("token soups", totals);
  EXPECT_EQ(totals.mismatches, 0u);
}

}  // namespace
}  // namespace tavrel::parser
