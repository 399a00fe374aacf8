/*
 * Turns the text of a grammar into numbered symbols and productions. ReadGrammar first gathers
 * token declarations and raw productions line by line, and resolves names only after the last
 * line, so a production may use symbols that are introduced further down. All symbols share one
 * number range, terminals first and nonterminals after them, and the spelling methods and ToCfg
 * rely on that split. The first problem found throws an Error with its line, so a caller never
 * gets a half-read Grammar.
 */
#include "lrgen/grammar.hpp"

#include <algorithm>
#include <map>
#include <optional>
#include <regex>
#include <sstream>

namespace tavrel::lrgen {

std::string Terminal::Spelling() const {
  return kind == Kind::Char ? "\"" + std::string(1, character) + "\"" : printable;
}

std::string Grammar::Spelling(int symbol) const {
  // Nonterminal numbers start after the terminals: with 5 terminals, symbol 7 is nonterminal 2. A
  // symbol past both ranges makes at() throw.
  return IsTerminal(symbol) ? terminals.at(symbol).Spelling() : nonterminals.at(symbol - NumTerminals());
}

std::string Grammar::NonterminalConstant(int nonterminal) const {
  std::string name;
  for (char c : nonterminals.at(nonterminal)) name += c == '\'' ? std::string("Prime") : std::string(1, c);
  return name;
}

std::string Grammar::DisplayText(int production) const {
  const Production& p = productions.at(production);
  std::string text = nonterminals.at(p.lhs) + " :";
  for (int symbol : p.rhs) text += " " + Spelling(symbol);
  return text;
}

Cfg Grammar::ToCfg() const {
  Cfg cfg;
  cfg.numTerminals = NumTerminals();
  // ReadGrammar places the invalid token at 0 and the end of input at 1. If that order changes,
  // this number must change with it.
  cfg.endOfInput = 1;
  // Symbols are listed by first appearance, the left-hand side before its right-hand side.
  // BuildCanonicalLR1 tries transitions in this order, so it decides how the states are numbered.
  // Tokens that no production uses are left out.
  auto note = [&cfg](int symbol) {
    if (std::find(cfg.symbolOrder.begin(), cfg.symbolOrder.end(), symbol) == cfg.symbolOrder.end()) {
      cfg.symbolOrder.push_back(symbol);
    }
  };
  for (const Production& p : productions) {
    cfg.rules.push_back({NumTerminals() + p.lhs, p.rhs});
    note(NumTerminals() + p.lhs);
    for (int symbol : p.rhs) note(symbol);
  }
  return cfg;
}

namespace {

[[noreturn]] void Fail(int line, const std::string& text) { throw Error(text, line); }

bool IsLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// The extra characters count only after the first one: with ' allowed, S' is an identifier and 'S
// is not.
bool IsIdentifier(std::string_view s, std::string_view alsoAllowed = "") {
  if (s.empty() || !(IsLetter(s[0]) || s[0] == '_')) return false;
  return std::all_of(s.begin(), s.end(), [&](char c) {
    return IsLetter(c) || IsDigit(c) || c == '_' || alsoAllowed.find(c) != std::string_view::npos;
  });
}

// A word must be a whole name to the lexer: a letter, then letters,
// digits, underscore, hyphen or slash.
bool IsNameShaped(std::string_view s) {
  if (s.empty() || !IsLetter(s[0])) return false;
  return std::all_of(s.begin(), s.end(), [](char c) {
    return IsLetter(c) || IsDigit(c) || c == '_' || c == '-' || c == '/';
  });
}

// A line cut into blank-separated fields; a field in double quotes keeps
// its quotes. A # outside quotes starts a comment.
std::vector<std::string> Fields(std::string_view line, int lineNo) {
  std::vector<std::string> out;
  std::size_t i = 0;
  while (i < line.size()) {
    const char c = line[i];
    if (c == ' ' || c == '\t' || c == '\r') {
      ++i;
    } else if (c == '#') {
      break;
    } else if (c == '"') {
      // There are no escapes inside quotes, so the next double quote always ends the field.
      const std::size_t end = line.find('"', i + 1);
      if (end == std::string_view::npos) Fail(lineNo, "unterminated quote");
      out.emplace_back(line.substr(i, end + 1 - i));
      i = end + 1;
    } else {
      // Within an unquoted field only a blank ends it, so a # or a quote in its middle belongs to
      // it: a#b is one field, while a #b is the field a and a comment.
      std::size_t end = i;
      while (end < line.size() && line[end] != ' ' && line[end] != '\t' && line[end] != '\r') ++end;
      out.emplace_back(line.substr(i, end - i));
      i = end;
    }
  }
  return out;
}

bool IsQuoted(const std::string& field) { return field.size() >= 2 && field.front() == '"' && field.back() == '"'; }
// Needs a field that passed IsQuoted. The size check there keeps a lone quote from reaching the
// subtraction, and two quotes with nothing between them give an empty text.
std::string Unquote(const std::string& field) { return field.substr(1, field.size() - 2); }

struct RawProduction {
  std::string lhs;
  std::vector<std::string> rhs;
  // Empty until the line with = has been read, which is how ReadGrammar tells a missing action
  // from one that continues on later lines.
  std::optional<std::string> code;
  int line;
};

// Every X[i] in text must name a right-hand symbol.
void CheckIndices(const std::string& text, std::size_t rhsSize, int line) {
  // The word boundary keeps names that merely end in X, such as MAX[3], from matching. Indices
  // count from 0, so with two right-hand symbols X[1] passes and X[2] fails.
  static const std::regex kIndex(R"(\bX\[(\d+)\])");
  for (auto it = std::sregex_iterator(text.begin(), text.end(), kIndex); it != std::sregex_iterator(); ++it) {
    if (std::stoul((*it)[1].str()) >= rhsSize) {
      Fail(line, (*it)[0].str() + " is beyond the " + std::to_string(rhsSize) + " right-hand symbols");
    }
  }
}

std::string_view TrimLeft(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  return s;
}

// Also drops the carriage return that getline leaves on lines ending in CR LF, without which the
// comparison with } and the test for a final ; would fail.
std::string_view TrimRight(std::string_view s) {
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) s.remove_suffix(1);
  return s;
}

}  // namespace

Grammar ReadGrammar(std::string_view text) {
  Grammar g;
  std::vector<Terminal> declared;  // in declaration order
  std::vector<RawProduction> raw;
  bool inInclude = false;
  bool inCode = false;

  // Names must be unique across all kinds of token, since productions refer to them by name alone.
  // Characters and words must also belong to one token, or a text would have two token types.
  auto declare = [&](Terminal t) {
    for (const Terminal& d : declared) {
      if (d.name == t.name) Fail(t.line, "token " + t.name + " is declared twice");
      if (t.kind == Terminal::Kind::Char && d.kind == Terminal::Kind::Char && d.character == t.character) {
        Fail(t.line, "character " + t.Spelling() + " is declared twice");
      }
      for (const std::string& w : t.words) {
        if (std::find(d.words.begin(), d.words.end(), w) != d.words.end()) {
          Fail(t.line, "word " + w + " is declared twice");
        }
      }
    }
    declared.push_back(std::move(t));
  };

  std::istringstream in{std::string(text)};
  std::string lineText;
  for (int lineNo = 1; std::getline(in, lineText); ++lineNo) {
    const std::string_view line = TrimRight(lineText);
    if (inInclude) {
      // Only a } in the first column closes the block. An indented one is copied like any other
      // line, so included code may hold braces as long as its own closing ones are indented.
      if (line == "}") {
        inInclude = false;
      } else {
        g.include += std::string(line) + "\n";
      }
      continue;
    }
    // An action runs on until a line ends in a semicolon, and its lines are joined with one space.
    // Text in the first column before that means the next production has begun, so the fault is
    // reported at the production that lacks its end. Lines starting with # are not comments here.
    if (inCode) {
      RawProduction& p = raw.back();
      if (!line.empty() && line.front() != ' ' && line.front() != '\t') {
        Fail(p.line, "the reduce action does not end in ;");
      }
      *p.code += " " + std::string(TrimLeft(line));
      inCode = p.code->empty() || p.code->back() != ';';
      continue;
    }
    const std::string_view body = TrimLeft(line);
    if (body.empty() || body.front() == '#') continue;

    if (body.front() == '%') {
      const std::vector<std::string> f = Fields(body, lineNo);
      const std::string& what = f[0];
      auto name = [&](const std::string& s) {
        if (!IsIdentifier(s)) Fail(lineNo, "token name " + s + " is not a C++ identifier");
        return s;
      };
      if (what == "%include") {
        if (f.size() != 2 || f[1] != "{") Fail(lineNo, "expected %include {");
        inInclude = true;
      } else if (what == "%invalid") {
        if (f.size() != 3 || !IsQuoted(f[2])) Fail(lineNo, "expected %invalid NAME \"display name\"");
        declare({Terminal::Kind::Invalid, name(f[1]), f[1], Unquote(f[2]), {}, 0, lineNo});
      } else if (what == "%end") {
        if (f.size() != 4 || !IsQuoted(f[2]) || !IsQuoted(f[3])) {
          Fail(lineNo, "expected %end NAME \"printable name\" \"display name\"");
        }
        declare({Terminal::Kind::End, name(f[1]), Unquote(f[2]), Unquote(f[3]), {}, 0, lineNo});
      } else if (what == "%token") {
        if (f.size() != 3 || !IsQuoted(f[2])) Fail(lineNo, "expected %token NAME \"display name\"");
        declare({Terminal::Kind::Shape, name(f[1]), f[1], Unquote(f[2]), {}, 0, lineNo});
      } else if (what == "%word") {
        // One word is shown as itself in quotes; several need a name for
        // them all.
        const bool named = IsQuoted(f.back());
        const std::size_t end = f.size() - (named ? 1 : 0);
        // This check has to come before f[1] and f[2] are read. A quoted last field is not counted
        // as a word, so a name and a display name alone leave end at 2 and are refused.
        if (end < 3) Fail(lineNo, "expected %word NAME word... [\"display name\"]");
        Terminal t{Terminal::Kind::Word, name(f[1]), f[1], named ? Unquote(f.back()) : "'" + f[2] + "'", {}, 0, lineNo};
        for (std::size_t i = 2; i < end; ++i) {
          if (!IsNameShaped(f[i])) {
            Fail(lineNo, "word " + f[i] + " is not a name (a letter, then letters, digits, _ - /)");
          }
          t.words.push_back(f[i]);
        }
        if (t.words.size() > 1 && !named) Fail(lineNo, "several words need a display name in double quotes");
        declare(std::move(t));
      } else if (what == "%char") {
        if (f.size() < 3 || f.size() > 4 || (f.size() == 4 && !IsQuoted(f[3]))) {
          Fail(lineNo, "expected %char NAME \"c\" [\"display name\"]");
        }
        const std::string c = IsQuoted(f[2]) ? Unquote(f[2]) : "";
        // Bytes above ASCII are refused whether char is signed or not: they are either negative,
        // and so below the blank, or above the tilde.
        if (c.size() != 1 || c[0] <= ' ' || c[0] > '~' || IsLetter(c[0]) || IsDigit(c[0]) || c[0] == '#' ||
            c[0] == '"' || c[0] == '\\') {
          Fail(lineNo, "a character token is one ASCII punctuation character in double quotes, other than # \" \\");
        }
        declare({Terminal::Kind::Char, name(f[1]), c, f.size() == 4 ? Unquote(f[3]) : "'" + c + "'", {}, c[0], lineNo});
      } else {
        Fail(lineNo, "unknown directive " + what);
      }
      continue;
    }

    // The first column tells the two kinds of line apart: a production starts there and its action
    // is indented. The colon must be a field of its own, so "A: b" is refused and "A : b" is read.
    if (line.front() != ' ' && line.front() != '\t') {
      const std::vector<std::string> f = Fields(body, lineNo);
      if (f.size() < 2 || f[1] != ":") Fail(lineNo, "expected a production: Lhs : symbols");
      if (!IsIdentifier(f[0], "'")) Fail(lineNo, "nonterminal " + f[0] + " is not a name");
      if (f.size() == 2) Fail(lineNo, "empty productions are not supported");
      if (!raw.empty() && !raw.back().code) Fail(raw.back().line, "production without its = reduce action");
      raw.push_back({f[0], {f.begin() + 2, f.end()}, std::nullopt, lineNo});
      continue;
    }

    if (raw.empty()) Fail(lineNo, "indented line outside a production");
    RawProduction& p = raw.back();
    if (body.front() != '=') Fail(lineNo, "expected = reduce action");
    if (p.code) Fail(lineNo, "second reduce action");
    p.code = std::string(TrimLeft(body.substr(1)));
    inCode = p.code->empty() || p.code->back() != ';';
  }
  if (inInclude) Fail(0, "%include { is not closed");
  if (raw.empty()) Fail(0, "no productions");
  if (inCode || !raw.back().code) Fail(raw.back().line, "production without its = reduce action");

  // Nonterminals by first use as a left-hand side.
  std::map<std::string, int> nonterminal;
  for (const RawProduction& p : raw) {
    // The number is the size before the name is added, and second is true only for a new name, so
    // map and vector stay in step. The left-hand side of production 0 gets number 0.
    if (nonterminal.emplace(p.lhs, static_cast<int>(g.nonterminals.size())).second) g.nonterminals.push_back(p.lhs);
  }
  for (const Terminal& t : declared) {
    if (nonterminal.count(t.name)) Fail(t.line, t.name + " is both a token and a nonterminal");
  }

  // Token types: INVALID, end of input, then terminals by first use.
  auto findKind = [&](Terminal::Kind kind, const char* directive) {
    const auto it = std::find_if(declared.begin(), declared.end(), [&](const Terminal& t) { return t.kind == kind; });
    if (it == declared.end()) Fail(0, std::string("missing ") + directive);
    if (std::count_if(declared.begin(), declared.end(), [&](const Terminal& t) { return t.kind == kind; }) > 1) {
      Fail(0, std::string("more than one ") + directive);
    }
    return it - declared.begin();
  };
  // Maps each token type to its place in declared. If declared holds end, A, B, invalid and the
  // productions use only B, order grows from {3, 0} to {3, 0, 2} and, with the unused A last, to
  // {3, 0, 2, 1}; B is then token type 2.
  std::vector<std::ptrdiff_t> order = {findKind(Terminal::Kind::Invalid, "%invalid"),
                                       findKind(Terminal::Kind::End, "%end")};
  // A character token can be written by its name or as its quoted character. Quoted text is
  // compared with characters only, so a word in quotes is an unknown symbol.
  auto resolveTerminal = [&](const std::string& field, int line) -> std::ptrdiff_t {
    for (std::ptrdiff_t i = 0; i < static_cast<std::ptrdiff_t>(declared.size()); ++i) {
      const Terminal& t = declared[i];
      const bool match = IsQuoted(field) ? t.kind == Terminal::Kind::Char && Unquote(field) == std::string(1, t.character)
                                         : t.name == field;
      if (!match) continue;
      if (t.kind == Terminal::Kind::Invalid || t.kind == Terminal::Kind::End) {
        Fail(line, field + " cannot appear in a production");
      }
      return i;
    }
    Fail(line, "unknown symbol " + field);
  };
  for (const RawProduction& p : raw) {
    for (const std::string& s : p.rhs) {
      if (!IsQuoted(s) && nonterminal.count(s)) continue;
      const std::ptrdiff_t i = resolveTerminal(s, p.line);
      if (std::find(order.begin(), order.end(), i) == order.end()) order.push_back(i);
    }
  }
  for (std::ptrdiff_t i = 0; i < static_cast<std::ptrdiff_t>(declared.size()); ++i) {
    if (std::find(order.begin(), order.end(), i) == order.end()) order.push_back(i);
  }
  for (std::ptrdiff_t i : order) g.terminals.push_back(declared[i]);

  for (const RawProduction& p : raw) {
    // The first pass accepted the action only once it ended in a semicolon, so cutting the last
    // character leaves the bare expression.
    Production prod{nonterminal.at(p.lhs), {}, p.code->substr(0, p.code->size() - 1), p.line};
    for (const std::string& s : p.rhs) {
      if (!IsQuoted(s) && nonterminal.count(s)) {
        prod.rhs.push_back(g.NumTerminals() + nonterminal.at(s));
      } else {
        const std::ptrdiff_t i = resolveTerminal(s, p.line);
        prod.rhs.push_back(static_cast<int>(std::find(order.begin(), order.end(), i) - order.begin()));
      }
    }
    CheckIndices(prod.code, prod.rhs.size(), p.line);
    g.productions.push_back(std::move(prod));
  }

  // MakeTables accepts on rule 0, so that rule must cover a whole input and nothing else. Hence it
  // derives a single nonterminal, and the loop below keeps its left-hand side out of every other
  // production.
  const Production& start = g.productions.front();
  if (start.rhs.size() != 1 || g.IsTerminal(start.rhs[0])) {
    Fail(start.line, "production 0 must be the start production, S' : a nonterminal");
  }
  for (std::size_t i = 1; i < g.productions.size(); ++i) {
    const Production& p = g.productions[i];
    if (p.lhs == start.lhs) Fail(p.line, "the start symbol has one production only");
    if (std::find(p.rhs.begin(), p.rhs.end(), g.NumTerminals() + start.lhs) != p.rhs.end()) {
      Fail(p.line, "the start symbol cannot appear on a right-hand side");
    }
  }
  return g;
}

}  // namespace tavrel::lrgen
