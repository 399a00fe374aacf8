// The word lists of the editor files (editors/) against the lexer: every
// keyword and base-type word the lexer knows is in each highlighting
// file, every word a file lists is read by the lexer as the list says, and
// every route tag is one the parser accepts.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "parser/lexer.hpp"
#include "parser/parser.hpp"
#include "parser/symbols.hpp"
#include "parser/token.hpp"
#include "support/gotool.hpp"  // the shared PATH lookup
#include "support/process.hpp"
#include "util/failure.hpp"
#include "wire/basetype.hpp"
#include "wire/route.hpp"

namespace tavrel {
namespace {

namespace token = parser::token;

bool IsWordType(token::Type type) {
  const std::string name = token::TokMap().Id(type);
  return name.starts_with("kwd") || name == "validType";
}

// The name of the token type a word lexes to, or "" when the word is not
// one token.
std::string LexAlone(const std::string& word) {
  parser::Lexer lexer(word);
  const token::Token t = lexer.Scan();
  if (t.Lit != word) return "";
  if (lexer.Scan().Type != token::TokenEOF) return "";
  return token::TokMap().Id(t.Type);
}

// Every word the lexer reads as a keyword or a base-type word, with its
// token type: the grammar's word table, which the lexer looks names up in.
// This is the one place that knows where the lexer keeps its words;
// repoint it when they move.
std::map<std::string, token::Type> LexerWords() {
  std::map<std::string, token::Type> words;
  for (const token::Word& w : token::kWords) words[std::string(w.text)] = w.type;
  return words;
}

struct EditorWord {
  std::string file, place, list, word;
};

// The editor files' lists, as editor_words.js reads them (it parses the
// TextMate grammar as JSON).
std::vector<EditorWord> EditorWords() {
  const auto node = gotool::Find("node");
  if (!node) return {};
  const testing::Outcome run =
      testing::Run({*node, TAVREL_SOURCE_DIR "/tests/editors/editor_words.js", TAVREL_SOURCE_DIR});
  EXPECT_EQ(run.status, 0) << "editor_words.js failed: " << run.err;

  std::vector<EditorWord> words;
  std::istringstream lines(run.out);
  for (std::string line; std::getline(lines, line);) {
    std::istringstream fields(line);
    EditorWord w;
    std::getline(fields, w.file, '\t');
    std::getline(fields, w.place, '\t');
    std::getline(fields, w.list, '\t');
    std::getline(fields, w.word, '\t');
    words.push_back(w);
  }
  return words;
}

TEST(LexerWords, AreTheKeywordsAndBaseTypeWordsOfTheLexer) {
  const auto words = LexerWords();
  std::map<std::string, int> perType;
  for (const auto& [word, type] : words) {
    const std::string name = token::TokMap().Id(type);
    ++perType[name];
    EXPECT_EQ(LexAlone(word), name) << word;
    if (name == "validType") {
      // A word the lexer takes as a base type is a row of the base-type
      // table that both generators can declare.
      const auto row = std::find_if(wire::kBaseTypes.begin(), wire::kBaseTypes.end(),
                                    [&w = word](const wire::BaseTypeRow& r) { return r.word == w; });
      EXPECT_TRUE(row != wire::kBaseTypes.end() && !row->cType.empty()) << word;
    }
  }
  // Each keyword token has its word and there are base-type words: if the
  // lexer stops finding words in the grammar's word table, LexerWords() needs
  // repointing, and this says so rather than comparing empty lists.
  for (token::Type t = 0; t < token::kNumTypes; ++t) {
    if (!IsWordType(t)) continue;
    const std::string name = token::TokMap().Id(t);
    EXPECT_GT(perType[name], 0) << "no word found for token " << name
                                << "; LexerWords() no longer sees how the lexer reads it";
    if (name != "validType") {
      EXPECT_EQ(perType[name], 1) << "words of keyword token " << name;
    }
  }
}

TEST(EditorWords, MatchTheLexer) {
  if (!gotool::Find("node")) GTEST_SKIP() << "node is not installed (make deps installs it)";
  const std::vector<EditorWord> words = EditorWords();
  ASSERT_FALSE(words.empty());

  std::set<std::string> lexerKeywords, lexerBaseTypes;
  for (const auto& [word, type] : LexerWords()) {
    (token::TokMap().Id(type) == "validType" ? lexerBaseTypes : lexerKeywords).insert(word);
  }

  // Each list read as the lexer reads it, word by word.
  std::map<std::string, std::set<std::string>> byPlace;  // "file place list" -> words
  std::map<std::string, std::set<std::string>> routeTagsByFile;
  for (const EditorWord& w : words) {
    SCOPED_TRACE(w.file + " " + w.place + ": " + w.word);
    byPlace[w.file + " " + w.place + " " + w.list].insert(w.word);
    const std::string type = LexAlone(w.word);
    if (w.list == "keywords" || w.list == "some-keywords") {
      EXPECT_TRUE(lexerKeywords.contains(w.word)) << "lexes as " << type;
    } else if (w.list == "base-types") {
      EXPECT_EQ(type, "validType");
    } else if (w.list == "route-tags") {
      routeTagsByFile[w.file].insert(w.word);
      EXPECT_EQ(type, "aname");
      try {
        const ast::Tavrel root =
            parser::ParseDefinitions("message M 0x1 { a bool } " + w.word);
        EXPECT_EQ(root.Messages.size() == 1 ? root.Messages[0].RouteTag : "", w.word);
      } catch (const util::Failure& f) {
        ADD_FAILURE() << "not a route tag: " << f.what();
      }
    } else {
      ADD_FAILURE() << "unknown list " << w.list;
    }
  }

  // Complete lists are the lexer's, whole; the highlighting files agree
  // on the route tags.
  for (const auto& [place, listed] : byPlace) {
    SCOPED_TRACE(place);
    if (place.ends_with(" keywords")) {
      EXPECT_EQ(listed, lexerKeywords);
    } else if (place.ends_with(" base-types")) {
      EXPECT_EQ(listed, lexerBaseTypes);
    }
  }
  // ... and name every tag the schema accepts.
  std::set<std::string> routeTags;
  for (const wire::RouteRow& row : wire::kRouteTags) routeTags.emplace(row.tag);
  EXPECT_EQ(routeTagsByFile.size(), 2u);
  for (const auto& [file, tags] : routeTagsByFile) {
    EXPECT_EQ(tags, routeTags) << file;
  }
}

}  // namespace
}  // namespace tavrel
