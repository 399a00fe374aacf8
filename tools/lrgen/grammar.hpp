#pragma once
// A grammar file read into symbols and productions, numbered the way the
// parser's tables are: token types by first use, nonterminals by first use
// as a left-hand side.
#include <string>
#include <string_view>
#include <vector>

#include "lrgen/lr1.hpp"

namespace tavrel::lrgen {

struct Terminal {
  enum class Kind { Invalid, End, Shape, Word, Char };
  Kind kind;
  std::string name;       // the C++ constant, e.g. kwdStruct, LBrace
  std::string printable;  // what error messages print, e.g. kwdStruct, {
  std::string display;    // what a person reads, e.g. 'struct', a name
  std::vector<std::string> words;  // Kind::Word: the texts
  char character = 0;              // Kind::Char: the character
  int line = 0;                    // where it was declared

  // How productions and item listings write it: a character in quotes.
  std::string Spelling() const;
};

struct Production {
  int lhs;               // nonterminal number
  std::vector<int> rhs;  // symbols as in Cfg: token types, then nonterminals
  std::string code;        // the C++ reduce action, an expression
  int line;
};

struct Grammar {
  std::vector<Terminal> terminals;       // index = token type
  std::vector<std::string> nonterminals; // index = nonterminal number
  std::vector<Production> productions;
  std::string include;  // copied to the top of the production table

  int NumTerminals() const { return static_cast<int>(terminals.size()); }
  bool IsTerminal(int symbol) const { return symbol < NumTerminals(); }
  // A symbol as productions write it.
  std::string Spelling(int symbol) const;
  // The C++ name of a nonterminal: S' becomes SPrime.
  std::string NonterminalConstant(int nonterminal) const;
  // "Lhs : rhs symbols", as the grammar states the production.
  std::string DisplayText(int production) const;
  // The context-free core that the LR(1) construction works on.
  Cfg ToCfg() const;
};

// Reads a grammar file. Throws Failure naming the line for anything it
// cannot use: unknown symbols, bad declarations, X[i] beyond a production.
Grammar ReadGrammar(std::string_view text);

}  // namespace tavrel::lrgen
