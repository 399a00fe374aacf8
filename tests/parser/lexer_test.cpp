/*
 * Checks the lexer by turning its tokens into text lines and comparing whole listings. Most tests
 * pass an input through lexAll, which scans up to the first end token and formats each token with
 * describe, so one string comparison covers types, literals, offsets, lines and columns. Tests of
 * repeated scanning, Reset and Context drive a Lexer directly, because they depend on the state it
 * keeps between calls. The last part steps the generated automaton character by character as a
 * slow reference and compares it with the lexer on random inputs.
 */
#include "parser/lexer.hpp"

#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "parser/transitiontable.hpp"
#include "util/utf8.hpp"

namespace tavrel::parser {
namespace {

using namespace std::string_view_literals;
using token::Token;

// Printable ASCII stays, every other byte (and the quote and backslash)
// shows as \xNN, so expectations stay plain ASCII.
std::string escaped(std::string_view text) {
  std::string out;
  for (char c : text) {
    // Plain char may be signed; without this cast a byte such as 0xFF would become negative, take
    // the wrong branch of a range test and print as more than two hex digits.
    const auto b = static_cast<unsigned char>(c);
    if (b >= 0x20 && b < 0x7F && c != '"' && c != '\\') {
      out += c;
    } else {
      // Room for the backslash, the x, two hex digits and the terminating NUL.
      char buf[5];
      std::snprintf(buf, sizeof buf, "\\x%02x", b);
      out += buf;
    }
  }
  return out;
}

// One line per token: type name, literal, offset:line:column.
std::string describe(const Token& t) {
  // The end token gets the fixed name EOF here, so the expectations do not depend on how the
  // grammar spells it. The line feed at the end of each description lets listings be joined by
  // plain concatenation.
  const std::string name =
      t.Type == token::TokenEOF ? "EOF" : token::TokMap().Id(t.Type);
  return name + " \"" + escaped(t.Lit) + "\" " + std::to_string(t.Pos.Offset) +
         ":" + std::to_string(t.Pos.Line) + ":" + std::to_string(t.Pos.Column) +
         "\n";
}

// Every token up to and including the first EOF, pulled through the
// Scanner interface as the parser does. Also checks that each literal is
// a view of the input at the token's offset, not a copy.
std::string lexAll(std::string_view input) {
  Lexer lexer(input);
  Scanner& scanner = lexer;
  std::string out;
  // Every token before the end takes at least one byte, so n bytes need at most n + 1 scans, the
  // end included. The loop allows one more and then gives up, so a lexer that stops advancing
  // fails the test instead of hanging it.
  for (std::size_t i = 0; i <= input.size() + 1; ++i) {
    const Token t = scanner.Scan();
    out += describe(t);
    if (!t.Lit.empty()) {
      // The casts make a failure print addresses. As char pointers, gtest would print them as
      // NUL-terminated strings, which a view into the input need not be.
      EXPECT_EQ(static_cast<const void*>(t.Lit.data()),
                static_cast<const void*>(input.data() + t.Pos.Offset))
          << "literal is not a view of the input: " << describe(t);
    }
    if (t.Type == token::TokenEOF) return out;
  }
  ADD_FAILURE() << "no EOF token";
  return out;
}

// The input is a view written with the sv suffix so that its length counts embedded NULs: "a\0b"sv
// has three bytes, where a plain C string would end after the first. The tokens field is the exact
// text lexAll must return.
struct Case {
  const char* name;
  std::string_view input;
  const char* tokens;
};

// Offsets count bytes and columns count characters, with a tab always adding four. In "x #é€😀" the
// comment starts at offset 2, column 3; its 1 + 2 + 3 + 4 bytes put the end at offset 12, but its
// four characters put it at column 7. In "\tstruct\t\tx" the name starts at 5 + 6 + 8 = column 19,
// so tabs do not snap to stops.
TEST(Lexer, TokensLiteralsAndPositions) {
  // The expected listings are raw strings: a closing parenthesis at the start of a line keeps the
  // line feed that describe puts after the last token. An escape such as \x22 inside them is four
  // plain characters, just as escaped writes it, and not a quote.
  const Case cases[] = {
      {"empty input", ""sv, R"(EOF "" 0:1:1
)"},
      {"only blanks and closed comments", " \t# note\n\r\n  # \xC3\xA9\n"sv,
       R"(EOF "" 18:4:1
)"},
      {"no blank needed before a brace", "struct Pos{\nstructPos"sv,
       R"(kwdStruct "struct" 0:1:1
aname "Pos" 7:1:8
{ "{" 10:1:11
aname "structPos" 12:2:1
EOF "" 21:2:10
)"},
      {"base types among identifiers", "int8 int16 int64 float32 uint8x"sv,
       R"(validType "int8" 0:1:1
validType "int16" 5:1:6
aname "int64" 11:1:12
aname "float32" 17:1:18
aname "uint8x" 25:1:26
EOF "" 31:1:32
)"},
      {"trailing S is not the sourced suffix", "0x1FS"sv,
       R"(hexNumber "0x1F" 0:1:1
aname "S" 4:1:5
EOF "" 5:1:6
)"},
      {"0x alone", "0x "sv, R"(hexNumber "0x" 0:1:1
EOF "" 3:1:4
)"},
      {"0x before a non-hex letter", "0xg"sv, R"(hexNumber "0x" 0:1:1
aname "g" 2:1:3
EOF "" 3:1:4
)"},
      {"upper-case X is no hex prefix", "0X10"sv, R"(decNumber "0" 0:1:1
aname "X10" 1:1:2
EOF "" 4:1:5
)"},
      {"digits then letters", "12ab"sv, R"(decNumber "12" 0:1:1
aname "ab" 2:1:3
EOF "" 4:1:5
)"},
      {"x after two zeros", "00x1"sv, R"(decNumber "00" 0:1:1
aname "x1" 2:1:3
EOF "" 4:1:5
)"},
      {"the token ends after the s", "0x12ss 0x1Fs2"sv,
       R"(hexMessageId "0x12s" 0:1:1
aname "s" 5:1:6
hexMessageId "0x1Fs" 7:1:8
decNumber "2" 12:1:13
EOF "" 13:1:14
)"},
      {"full stop is not an identifier character", "a.b"sv,
       R"(aname "a" 0:1:1
INVALID "." 1:1:2
aname "b" 2:1:3
EOF "" 3:1:4
)"},
      {"brackets and braces", "[8]{}"sv, R"([ "[" 0:1:1
decNumber "8" 1:1:2
] "]" 2:1:3
{ "{" 3:1:4
} "}" 4:1:5
EOF "" 5:1:6
)"},
      {"other punctuation and whitespace look-alikes",
       "_ ; , = \" \v \f"sv, R"(INVALID "_" 0:1:1
INVALID ";" 2:1:3
INVALID "," 4:1:5
INVALID "=" 6:1:7
INVALID "\x22" 8:1:9
INVALID "\x0b" 10:1:11
INVALID "\x0c" 12:1:13
EOF "" 13:1:14
)"},
      {"NUL", "a\0b"sv, R"(aname "a" 0:1:1
INVALID "\x00" 1:1:2
aname "b" 2:1:3
EOF "" 3:1:4
)"},
      {"tab is four columns", "\tstruct\t\tx"sv, R"(kwdStruct "struct" 1:1:5
aname "x" 9:1:19
EOF "" 10:1:20
)"},
      {"CR LF is one line end", "\r\nstruct"sv, R"(kwdStruct "struct" 2:2:1
EOF "" 8:2:7
)"},
      {"CR alone returns to column 1", "ab\rcd\r\r\n\n x"sv,
       R"(aname "ab" 0:1:1
aname "cd" 3:1:1
aname "x" 10:3:2
EOF "" 11:3:3
)"},
      {"columns count characters in a comment",
       "x #\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80"sv, R"(aname "x" 0:1:1
INVALID "#\xc3\xa9\xe2\x82\xac\xf0\x9f\x98\x80" 2:1:3
EOF "" 12:1:7
)"},
      {"a comment takes invalid bytes too", "# \xFF\xC0\n\tx"sv,
       R"(aname "x" 6:2:5
EOF "" 7:2:6
)"},
      {"non-ASCII outside a comment, one character each",
       "\xC3\xA9\xE2\x82\xACx\xC2\xA0y"sv, R"(INVALID "\xc3\xa9" 0:1:1
INVALID "\xe2\x82\xac" 2:1:2
aname "x" 5:1:3
INVALID "\xc2\xa0" 6:1:4
aname "y" 8:1:5
EOF "" 9:1:6
)"},
      {"byte-order mark", "\xEF\xBB\xBFstruct"sv,
       R"(INVALID "\xef\xbb\xbf" 0:1:1
kwdStruct "struct" 3:1:2
EOF "" 9:1:8
)"},
      {"invalid UTF-8 is one byte each",
       "\xFF\xC0\x80\xED\xA0\x80\xF0\x9F\x98"sv, R"(INVALID "\xff" 0:1:1
INVALID "\xc0" 1:1:2
INVALID "\x80" 2:1:3
INVALID "\xed" 3:1:4
INVALID "\xa0" 4:1:5
INVALID "\x80" 5:1:6
INVALID "\xf0" 6:1:7
INVALID "\x9f" 7:1:8
INVALID "\x98" 8:1:9
EOF "" 9:1:10
)"},
      {"unterminated comment runs to the end", "x\n# note"sv,
       R"(aname "x" 0:1:1
INVALID "# note" 2:2:1
EOF "" 8:2:7
)"},
      {"lone number sign", "#"sv, R"(INVALID "#" 0:1:1
EOF "" 1:1:2
)"},
      {"closed comment at the end", "x\n# note\n"sv, R"(aname "x" 0:1:1
EOF "" 9:3:1
)"},
      {"comment between tokens", "a# c\r\nb"sv, R"(aname "a" 0:1:1
aname "b" 6:2:1
EOF "" 7:2:2
)"},
      {"a definition",
       "message Status 0x120s {\n\tuint16 speed\n\tMode m[4]\n}\n"sv,
       R"(kwdMessage "message" 0:1:1
aname "Status" 8:1:9
hexMessageId "0x120s" 15:1:16
{ "{" 22:1:23
validType "uint16" 25:2:5
aname "speed" 32:2:12
aname "Mode" 39:3:5
aname "m" 44:3:10
[ "[" 45:3:11
decNumber "4" 46:3:12
] "]" 47:3:13
} "}" 49:4:1
EOF "" 51:5:1
)"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(lexAll(c.input), c.tokens) << c.name;
  }
}

// Keywords, base-type words and the identifiers that only share a prefix
// with them: every word alone is one token.
TEST(Lexer, WordsAreKeywordsOnlyWhenWhole) {
  struct Word {
    std::string_view text;
    const char* type;
  };
  // The list walks through the prefixes of the keywords and type words, and through words with one
  // character too many, since those are the places where a partial match could be taken for a
  // whole one. "0xs" shows that a message id needs no digit after its prefix.
  const Word words[] = {
      {"struct", "kwdStruct"},  {"message", "kwdMessage"},
      {"enum", "kwdEnum"},      {"bool", "validType"},
      {"int8", "validType"},    {"uint8", "validType"},
      {"int16", "validType"},   {"uint16", "validType"},
      {"int32", "validType"},   {"uint32", "validType"},
      {"0", "decNumber"},       {"007", "decNumber"},
      {"1234567890", "decNumber"}, {"0x", "hexNumber"},
      {"0xaF09", "hexNumber"},  {"0x1Fs", "hexMessageId"},
      {"0xs", "hexMessageId"},  {"a-b/c_d", "aname"},
      {"structure", "aname"},   {"structs", "aname"},
      {"struct-a", "aname"},    {"enum2", "aname"},
      {"int8x", "aname"},       {"Struct", "aname"},
      {"int64", "aname"},       {"uint64", "aname"},
      {"float32", "aname"},     {"int16x", "aname"},
      {"bool_", "aname"},       {"enum/", "aname"},
      {"message-", "aname"},    {"uint32a", "aname"},
      {"int4", "aname"},        {"uint80", "aname"},
      {"s", "aname"},           {"st", "aname"},
      {"str", "aname"},         {"stru", "aname"},
      {"struc", "aname"},       {"m", "aname"},
      {"me", "aname"},          {"mes", "aname"},
      {"mess", "aname"},        {"messa", "aname"},
      {"messag", "aname"},      {"e", "aname"},
      {"en", "aname"},          {"enu", "aname"},
      {"b", "aname"},           {"bo", "aname"},
      {"boo", "aname"},         {"i", "aname"},
      {"in", "aname"},          {"int", "aname"},
      {"int1", "aname"},        {"int3", "aname"},
      {"u", "aname"},           {"ui", "aname"},
      {"uin", "aname"},         {"uint", "aname"},
      {"uint1", "aname"},       {"uint3", "aname"},
      {"x", "aname"},           {"Z9", "aname"},
  };
  for (const Word& w : words) {
    // A word of n ASCII bytes on one line leaves the end at offset n, column n + 1; "struct" gives
    // 6:1:7.
    const std::string col = std::to_string(w.text.size() + 1);
    EXPECT_EQ(lexAll(w.text), std::string(w.type) + " \"" + std::string(w.text) +
                                  "\" 0:1:1\nEOF \"\" " +
                                  std::to_string(w.text.size()) + ":1:" + col +
                                  "\n")
        << w.text;
  }
}

// The words and characters come from the grammar's tables: each is its
// token alone, and a word with one more identifier character is a name.
TEST(Lexer, TakesTheGrammarsWordsAndCharacters) {
  // Reading the words from the grammar's own table means a word added there is checked here
  // without an edit.
  for (const token::Word& w : token::kWords) {
    const std::string name = token::TokMap().Id(w.type);
    const std::string n = std::to_string(w.text.size());
    // A brace is no identifier character, so it must end the word without a blank. For "enum" it
    // stands at 4:1:5 and the end at 5:1:6.
    EXPECT_EQ(lexAll(std::string(w.text) + "{"),
              name + " \"" + std::string(w.text) + "\" 0:1:1\n{ \"{\" " + n + ":1:" + std::to_string(w.text.size() + 1) +
                  "\nEOF \"\" " + std::to_string(w.text.size() + 1) + ":1:" + std::to_string(w.text.size() + 2) + "\n")
        << w.text;
    // A slash may be part of a name, so it makes the match longer and the keyword must give way:
    // "enum/" is a single aname of five bytes.
    EXPECT_EQ(lexAll(std::string(w.text) + "/"), "aname \"" + std::string(w.text) + "/\" 0:1:1\nEOF \"\" " +
                                                     std::to_string(w.text.size() + 1) + ":1:" +
                                                     std::to_string(w.text.size() + 2) + "\n")
        << w.text;
  }
  // Each character is doubled to show that neighbours stay separate tokens: "{{" gives braces at
  // 0:1:1 and 1:1:2, then the end at 2:1:3.
  for (const token::Char& c : token::kChars) {
    const std::string text(1, c.c);
    EXPECT_EQ(lexAll(text + text), token::TokMap().Id(c.type) + " \"" + text + "\" 0:1:1\n" + token::TokMap().Id(c.type) +
                                       " \"" + text + "\" 1:1:2\nEOF \"\" 2:1:3\n")
        << text;
  }
}

TEST(Lexer, JoinedTextsCountLinesThrough) {
  // The driver joins its input files with nothing between them.
  const std::string first = "struct A {\n  int8 a\n}\n";  // three LFs
  const std::string second = "# second\nmessage M 0x10 {\n\tbool f\n}\n";
  const std::string joined = first + second;
  Lexer lexer(joined);
  Token t;
  // Stopping at the end token as well keeps this loop finite if "bool" is never found; the
  // comparison below then fails.
  do {
    t = lexer.Scan();
  } while (t.Type != token::TokenEOF && t.Lit != "bool");
  // The first text is 22 bytes long, and 9 + 17 bytes of full lines and one tab come before "bool"
  // in the second, which makes offset 49. The tab moves it to column 5.
  EXPECT_EQ(describe(t), "validType \"bool\" 49:6:5\n");  // line 3 + 3

  // Without a final LF the first file's last line goes on.
  EXPECT_EQ(lexAll(std::string("enum E {\n}") + "x"), R"(kwdEnum "enum" 0:1:1
aname "E" 5:1:6
{ "{" 7:1:8
} "}" 9:2:1
aname "x" 10:2:2
EOF "" 11:2:3
)");
}

TEST(Lexer, EOFRepeatsForever) {
  // The four inputs reach the end in different ways: at once, after skipped blanks, after a closed
  // comment, and after a comment with no line feed, which is a token of its own.
  for (std::string_view input : {""sv, "x \n"sv, "# c\n"sv, "#"sv}) {
    Lexer lexer(input);
    Token t = lexer.Scan();
    while (t.Type != token::TokenEOF) t = lexer.Scan();
    // The whole description is kept, so a later scan that returned the end token but moved its
    // offset, line or column would also fail.
    const std::string first = describe(t);
    for (int i = 0; i < 3; ++i) {
      EXPECT_EQ(describe(lexer.Scan()), first) << escaped(input);
    }
  }
}

TEST(Lexer, ResetStartsOverAtLineOneColumnOne) {
  const std::string_view input = "struct S {\n\tuint8 a\n}\n";
  Lexer lexer(input);
  std::string firstPass;
  for (Token t = lexer.Scan(); ; t = lexer.Scan()) {
    // The token is added before the test for the end, so the listing includes the end token, as
    // that of lexAll does.
    firstPass += describe(t);
    if (t.Type == token::TokenEOF) break;
  }
  // Comparing with a fresh lexer first shows that this pass is right; otherwise the comparison
  // after Reset could hold between two equally wrong listings.
  EXPECT_EQ(firstPass, lexAll(input));

  lexer.Reset();
  std::string secondPass;
  for (Token t = lexer.Scan(); ; t = lexer.Scan()) {
    secondPass += describe(t);
    if (t.Type == token::TokenEOF) break;
  }
  EXPECT_EQ(secondPass, firstPass);

  // Reset in the middle of a line.
  lexer.Reset();
  // These scans take struct, S, the brace and uint8. The lexer is then past a line feed and a tab,
  // so Reset has to restore the line and column as well as the offset.
  lexer.Scan();
  lexer.Scan();
  lexer.Scan();
  lexer.Scan();  // uint8, on line 2
  lexer.Reset();
  EXPECT_EQ(describe(lexer.Scan()), "kwdStruct \"struct\" 0:1:1\n");
}

// The smallest Sourcer: it hands back a fixed name, which Token::String prints in front of
// line:column.
class FileName : public token::Sourcer {
 public:
  explicit FileName(std::string name) : name_(std::move(name)) {}
  std::string Source() const override { return name_; }

 private:
  std::string name_;
};

TEST(Lexer, ContextGoesIntoEveryPosition) {
  Lexer lexer("\n\tx\n");
  // The context is set before the first scan because each token's position takes it over when the
  // token is made.
  lexer.Context = std::make_shared<FileName>("a.tavrel");
  const Token x = lexer.Scan();
  const Token eof = lexer.Scan();
  EXPECT_EQ(x.String(), "a.tavrel:2:5");
  EXPECT_EQ(eof.String(), "a.tavrel:3:1");
  EXPECT_EQ(eof.Pos.Context, lexer.Context);

  // Without a context the token prints its position in the long form, with the offset included.
  Lexer plain("\n\tx\n");
  EXPECT_EQ(plain.Scan().String(), "Pos(offset=2, line=2, column=5)");
}

// Long tokens are read in one pass, with nothing kept per character.
TEST(Lexer, VeryLongTokens) {
  // About 8.4 million characters, enough for recursion per character or repeated rescanning to
  // show up as a crash or a very slow test.
  const std::size_t n = 8 << 20;
  // No line feed closes this comment, so it comes out as one INVALID token of n + 1 bytes instead
  // of being skipped.
  const std::string comment = "#" + std::string(n, 'c');
  EXPECT_EQ(lexAll(comment), "INVALID \"#" + std::string(n, 'c') +
                                 "\" 0:1:1\nEOF \"\" " + std::to_string(n + 1) +
                                 ":1:" + std::to_string(n + 2) + "\n");
  // The hyphen is an identifier character, so all of it is one name. The final blank ends the name
  // and is skipped, hence an end offset of n + 2.
  const std::string name = "a" + std::string(n, '-') + " ";
  EXPECT_EQ(lexAll(name), "aname \"a" + std::string(n, '-') +
                              "\" 0:1:1\nEOF \"\" " + std::to_string(n + 2) +
                              ":1:" + std::to_string(n + 3) + "\n");
}

}  // namespace
}  // namespace tavrel::parser

namespace tavrel::parser {
namespace {

// What the lexer's shortcuts (tokens taken without the automaton, blanks
// skipped around it, columns from a base) must agree with: the automaton
// itself, stepped one character at a time with longest match, a name
// looked up among the words afterwards, columns counted per character.
std::string automatonLex(std::string_view in) {
  std::string out;
  int64_t line = 1;
  int64_t column = 1;
  // Moves line and column over text that has been consumed. CR only resets the column and LF also
  // adds a line, so "\r\n" counts as one line end. The loop relies on DecodeRune returning a
  // length of at least one, even for an invalid byte.
  const auto advance = [&](std::string_view text) {
    for (std::size_t i = 0; i < text.size();) {
      const auto b = static_cast<unsigned char>(text[i]);
      i += b < 0x80 ? 1 : util::DecodeRune(text.substr(i)).length;
      if (b == '\n') {
        ++line;
        column = 1;
      } else if (b == '\r') {
        column = 1;
      } else {
        column += b == '\t' ? 4 : 1;
      }
    }
  };
  std::size_t pos = 0;
  for (;;) {
    std::size_t start = pos;
    std::size_t p = pos;
    int state = lexer::kStart;
    // -1 means that nothing has been accepted since start. Otherwise this is the offset just past
    // the longest match so far, while p may already have read further.
    int64_t end = -1;
    token::Type type = token::INVALID;
    while (p < in.size()) {
      const auto b = static_cast<unsigned char>(in[p]);
      // Non-ASCII bytes are decoded first, since the table works on whole characters; ColumnOf
      // maps a character to its column in the table.
      const int next = lexer::kTable.next[state][lexer::ColumnOf(b < 0x80 ? b : util::DecodeRune(in.substr(p)).rune)];
      if (next == lexer::kNoState) break;
      p += b < 0x80 ? 1 : util::DecodeRune(in.substr(p)).length;
      state = next;
      const lexer::Action& action = lexer::kTable.action[state];
      // Accepting does not stop the loop: a later accepting state overwrites end and type, which
      // is what makes the longest match win.
      if (action.kind == lexer::Action::Accept) {
        end = static_cast<int64_t>(p);
        type = action.accept;
      } else if (action.kind == lexer::Action::Ignore) {
        // Skipped text yields no token, but it still has to move line and column before start
        // does. The automaton then begins afresh, with the earlier match forgotten, so the next
        // token's position is that of its first character.
        advance(in.substr(start, p - start));
        start = p;
        state = lexer::kStart;
        end = -1;
        type = token::INVALID;
      }
    }
    Token t;
    t.Pos = {static_cast<int64_t>(start), line, column, nullptr};
    // Both conditions are needed: input may also run out in the middle of something unaccepted,
    // and that text must still be reported before the end token.
    if (end < 0 && start == in.size()) {
      t.Type = token::TokenEOF;
      t.Lit = in.substr(start, 0);
      return out + describe(t);
    }
    // With nothing accepted, one character becomes an INVALID token. This also guarantees
    // progress, because pos always moves past start.
    if (end < 0) end = static_cast<int64_t>(start + util::DecodeRune(in.substr(start)).length);
    t.Lit = in.substr(start, static_cast<std::size_t>(end) - start);
    t.Type = type;
    // The automaton sees keywords as ordinary names. The whole literal is compared, so "struct"
    // becomes kwdStruct and "structs" stays an aname.
    if (type == token::aname) {
      for (const token::Word& w : token::kWords) {
        if (w.text == t.Lit) t.Type = w.type;
      }
    }
    out += describe(t);
    advance(t.Lit);
    // Scanning resumes at the end of the match and not at p, so characters read beyond it are read
    // again as part of the next token.
    pos = static_cast<std::size_t>(end);
  }
}

TEST(Lexer, AgreesWithTheAutomatonSteppedByCharacter) {
  using namespace std::string_view_literals;
  // Pieces of every token shape and of what stops or splits one; joined
  // at random, they also make names and numbers that run into each other
  // or into the end of the input.
  const std::vector<std::string_view> pieces = {
      "struct"sv, "message"sv, "enum"sv, "uint8"sv, "int16"sv, "bool"sv, "uint32"sv, "x"sv, "Status"sv, "s"sv, "a_b"sv, "c-d/e"sv,
      "0"sv,      "0x"sv,      "0x1F"sv, "s"sv,     "12"sv,    "007"sv,  " "sv,      " "sv, "  "sv,     "\t"sv, "\n"sv, "\r\n"sv,
      "\r"sv,    "#"sv,       "# c "sv, "{"sv,     "}"sv,     "["sv,    "]"sv,      "é"sv, "\xff"sv,   "\xe2\x82"sv, "\x00"sv, "="sv,
  };
  // The fixed seed and the plain modulo give the same inputs on every run and platform; the
  // results of the standard distributions differ between libraries.
  std::mt19937 random(20261218);
  for (int n = 0; n < 3000; ++n) {
    std::string input;
    // Between 0 and 23 pieces, so empty input is covered too.
    const int count = static_cast<int>(random() % 24);
    for (int i = 0; i < count; ++i) input += pieces[random() % pieces.size()];
    // ASSERT stops at the first disagreement, and the escaped input in the message is enough to
    // turn it into a case of its own.
    ASSERT_EQ(lexAll(input), automatonLex(input)) << escaped(input);
  }
}

}  // namespace
}  // namespace tavrel::parser
