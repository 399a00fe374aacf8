// The parser generator on small grammars: how it numbers symbols, and what
// it refuses, with the exact texts a grammar editor sees.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "lrgen/emit.hpp"
#include "lrgen/grammar.hpp"

namespace {

using tavrel::lrgen::Error;
using tavrel::lrgen::Grammar;
using tavrel::lrgen::ReadGrammar;

const std::string kTokens =
    "%invalid INVALID \"a stray character\"\n"
    "%end TokenEOF \"$\" \"the end\"\n"
    "%token num \"a number\"\n"
    "%word kwdLet let\n"
    "%char Plus \"+\"\n";

// Terminals by first use in the productions, declared ones nobody uses
// last; nonterminals by first use as a left-hand side.
TEST(Lrgen, NumbersSymbolsByFirstUse) {
  // The order of declaration and of use differ on purpose: num is declared before Plus, but "List
  // Plus num" uses Plus first, so Plus gets the lower number. INVALID and TokenEOF come first
  // although no production names them.
  const Grammar g = ReadGrammar(kTokens +
                                "%word kwdUnused unused\n"
                                "S' : List\n  = std::move(X[0]);\n"
                                "List : List Plus num\n  = Append(X[0],\n    X[2]);\n"
                                "List : kwdLet num\n  = New(X[1]);\n");
  std::vector<std::string> names;
  for (const auto& t : g.terminals) names.push_back(t.name);
  EXPECT_EQ(names, (std::vector<std::string>{"INVALID", "TokenEOF", "Plus", "num", "kwdLet", "kwdUnused"}));
  EXPECT_EQ(g.nonterminals, (std::vector<std::string>{"S'", "List"}));
  // An apostrophe cannot be part of a C++ identifier, so the constant spells it out.
  EXPECT_EQ(g.NonterminalConstant(0), "SPrime");
  EXPECT_EQ(g.DisplayText(0), "S' : List");
  EXPECT_EQ(g.DisplayText(1), "List : List \"+\" num");
  // The action was written over two lines; it is stored on one, with the break and indent reduced
  // to a single blank and without the leading = and the final semicolon.
  EXPECT_EQ(g.productions[1].code, "Append(X[0], X[2])");
  EXPECT_EQ(g.terminals[1].printable, "$");
}

// What a person reads: the last quoted text of a token line, or a lone
// word or a character in single quotes.
TEST(Lrgen, DisplayNamesFromTheTokenLines) {
  // kwdType stands for two words, so it needs a display name of its own. Minus has both a
  // character and a display name, and the latter wins. The names are listed in order of first use,
  // which puts 'let' before the number.
  const Grammar g = ReadGrammar(kTokens +
                                "%word kwdType u8 u16 \"a type\"\n"
                                "%char Minus \"-\" \"a minus sign\"\n"
                                "S' : List\n  = std::move(X[0]);\n"
                                "List : kwdLet num Plus Minus kwdType\n  = New(X[1]);\n");
  std::vector<std::string> names;
  for (const auto& t : g.terminals) names.push_back(t.display);
  EXPECT_EQ(names, (std::vector<std::string>{"a stray character", "the end", "'let'", "a number", "'+'",
                                             "a minus sign", "a type"}));
}

TEST(Lrgen, RefusesWhatItCannotUse) {
  // A valid start production that leaves A undefined, so each case can add its own faulty rule for
  // A or a faulty directive in front.
  const std::string ok = "S' : A\n  = std::move(X[0]);\n";
  const struct {
    std::string grammar;
    // The line the error must name, counted from 1. It is 0 where no single line is to blame, as
    // with a missing %invalid or an %include that is never closed.
    int line;
    std::string message;
  } cases[] = {
      {kTokens + ok + "A : B\n  = b;\n", 8, "unknown symbol B"},
      {kTokens + ok + "A : num \"-\"\n  = b;\n", 8, "unknown symbol \"-\""},
      {kTokens + ok + "A : TokenEOF\n  = b;\n", 8, "TokenEOF cannot appear in a production"},
      {kTokens + ok + "A : num\n  = f(X[2]);\n", 8, "X[2] is beyond the 1 right-hand symbols"},
      {kTokens + ok + "A :\n", 8, "empty productions are not supported"},
      {kTokens + ok + "A : num\n", 8, "production without its = reduce action"},
      {kTokens + ok + "A : num\n  << b >>\n  = b;\n", 9, "expected = reduce action"},
      {kTokens + ok + "A : num\n  = f(\nB : num\n", 8, "the reduce action does not end in ;"},
      {kTokens + "%word kwdIn in-1 2in\n" + ok, 6, "word 2in is not a name (a letter, then letters, digits, _ - /)"},
      {kTokens + "%word kwdLet2 let\n" + ok, 6, "word let is declared twice"},
      {kTokens + "%char Plus2 \"+\"\n" + ok, 6, "character \"+\" is declared twice"},
      {kTokens + "%char Hash \"#\"\n" + ok, 6,
       "a character token is one ASCII punctuation character in double quotes, other than # \" \\"},
      {kTokens + "%char Arrow \"->\"\n" + ok, 6,
       "a character token is one ASCII punctuation character in double quotes, other than # \" \\"},
      {kTokens + "%token num \"n\"\n" + ok, 6, "token num is declared twice"},
      {kTokens + "%token a-b \"n\"\n" + ok, 6, "token name a-b is not a C++ identifier"},
      {kTokens + "%token A \"n\"\n" + ok + "A : num\n  = b;\n", 6, "A is both a token and a nonterminal"},
      {"%end TokenEOF \"$\" \"e\"\n%token num \"n\"\n" + ok + "A : num\n  = b;\n", 0, "missing %invalid"},
      {kTokens + "%token count\n" + ok, 6, "expected %token NAME \"display name\""},
      {kTokens + "%token a b \"n\"\n" + ok, 6, "expected %token NAME \"display name\""},
      {kTokens + "%word kwdType u8 u16\n" + ok, 6, "several words need a display name in double quotes"},
      {kTokens + "%char Minus \"-\" minus\n" + ok, 6, "expected %char NAME \"c\" [\"display name\"]"},
      {"%invalid INVALID\n" + kTokens.substr(kTokens.find('\n') + 1) + ok, 1,
       "expected %invalid NAME \"display name\""},
      {kTokens + "A : num\n  = b;\n", 6, "production 0 must be the start production, S' : a nonterminal"},
      {kTokens + ok + "A : S'\n  = b;\n", 8, "the start symbol cannot appear on a right-hand side"},
      {kTokens + "%include {\n#include <x>\n", 0, "%include { is not closed"},
      {kTokens + "%keyword kwdX x\n" + ok, 6, "unknown directive %keyword"},
  };
  for (const auto& c : cases) {
    try {
      ReadGrammar(c.grammar);
      // Reached only if ReadGrammar returns normally; without it, a grammar wrongly accepted would
      // pass unnoticed.
      ADD_FAILURE() << "accepted:\n" << c.grammar;
    } catch (const Error& e) {
      // The std::string on the right makes this compare the text and not two pointers.
      EXPECT_EQ(e.what(), c.message) << c.grammar;
      EXPECT_EQ(e.line, c.line) << c.grammar;
    }
  }
}

// E : E + E is ambiguous: after E + E, a + may be shifted or E + E reduced.
TEST(Lrgen, RefusesAGrammarThatIsNotLR1) {
  // Reading succeeds, since each line is well formed; the conflict appears only when Generate
  // builds the states. The call therefore stays outside the try block, where an error from it
  // would fail the test.
  const Grammar g = ReadGrammar(kTokens +
                                "S' : E\n  = std::move(X[0]);\n"
                                "E : E Plus E\n  = Add(X[0], X[2]);\n"
                                "E : num\n  = Num(X[0]);\n");
  try {
    tavrel::lrgen::Generate(g, "test.grammar");
    ADD_FAILURE() << "generated";
  } catch (const Error& e) {
    // State 4 is the one after E Plus E. On another "+" it could shift to state 3 or reduce by
    // production 1, the rule E : E Plus E, production 0 being the start. The state numbers come
    // from the order in which the generator creates states, so a change to that order changes this
    // text.
    EXPECT_STREQ(e.what(), "the grammar is not LR(1):\nstate 4 on \"+\": shift 3 or reduce 1\n");
  }
}

}  // namespace
