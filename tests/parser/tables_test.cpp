// The production records, and the automaton's behaviour over every short
// token sequence. That the tables are what the grammar gives is
// ParserTables.AreGeneratedFromTheGrammar's (lrgen --check).
#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <set>
#include <span>
#include <string>
#include <vector>

#include "parser/action.hpp"
#include "parser/errors.hpp"
#include "parser/lrtables.hpp"
#include "parser/parser.hpp"
#include "parser/productionstable.hpp"
#include "parser/token.hpp"

namespace {

using tavrel::parser::Action;
using tavrel::parser::kNumProductions;
using tavrel::parser::kNumStates;
using tavrel::parser::productionTable;
namespace token = tavrel::parser::token;

// The expected texts are written by hand and their position is the production number, the same
// number that the reduction lists and Action::Reduce use.
TEST(Productions, RecordsMatchTheGrammar) {
  const struct {
    int symbols;
    std::string text;
  } want[kNumProductions] = {
      {1, "S' : Tavrel"},
      {1, "Tavrel : AstObjectList"},
      {1, "AstObjectList : Struct"},
      {1, "AstObjectList : Message"},
      {1, "AstObjectList : Enum"},
      {2, "AstObjectList : AstObjectList Message"},
      {2, "AstObjectList : AstObjectList Struct"},
      {2, "AstObjectList : AstObjectList Enum"},
      {5, "Struct : kwdStruct aname \"{\" StructElementList \"}\""},
      {2, "StructElementList : aname validType"},
      {3, "StructElementList : StructElementList aname validType"},
      {6, "Message : kwdMessage aname hexMessageId \"{\" MessageElementList \"}\""},
      {6, "Message : kwdMessage aname hexNumber \"{\" MessageElementList \"}\""},
      {7, "Message : kwdMessage aname hexNumber \"{\" MessageElementList \"}\" aname"},
      {2, "MessageElementList : aname validType"},
      {3, "MessageElementList : aname kwdStruct aname"},
      {3, "MessageElementList : aname kwdEnum aname"},
      {5, "MessageElementList : aname \"[\" decNumber \"]\" validType"},
      {6, "MessageElementList : aname \"[\" decNumber \"]\" kwdStruct aname"},
      {3, "MessageElementList : MessageElementList aname validType"},
      {4, "MessageElementList : MessageElementList aname kwdStruct aname"},
      {4, "MessageElementList : MessageElementList aname kwdEnum aname"},
      {6, "MessageElementList : MessageElementList aname \"[\" decNumber \"]\" validType"},
      {7, "MessageElementList : MessageElementList aname \"[\" decNumber \"]\" kwdStruct aname"},
      {6, "Enum : kwdEnum aname validType \"{\" EnumElementList \"}\""},
      {2, "EnumElementList : aname decNumber"},
      {2, "EnumElementList : aname hexNumber"},
      {3, "EnumElementList : EnumElementList aname decNumber"},
      {3, "EnumElementList : EnumElementList aname hexNumber"},
  };
  // The order matters: a record's NTType is an index into this list, and the entry found there
  // must equal the record's Id.
  const std::vector<std::string> nonterminals = {"S'",      "Tavrel",             "AstObjectList",
                                                 "Struct",  "StructElementList",  "Message",
                                                 "MessageElementList", "Enum", "EnumElementList"};
  for (int p = 0; p < kNumProductions; ++p) {
    const auto& prod = productionTable[p];
    EXPECT_EQ(prod.String, want[p].text) << p;
    EXPECT_EQ(prod.Index, p);
    EXPECT_EQ(prod.NumSymbols, want[p].symbols) << p;
    // The Id is the left side of the rule, which is the text up to the first blank.
    EXPECT_EQ(std::string(prod.Id), want[p].text.substr(0, want[p].text.find(' '))) << p;
    // Checked first because a negative number would turn into a huge index, and at() would throw
    // instead of reporting a plain failure.
    ASSERT_GE(prod.NTType, 0);
    EXPECT_EQ(nonterminals.at(prod.NTType), prod.Id) << p;
    EXPECT_NE(prod.ReduceFunc, nullptr) << p;
  }
}

// A reduce shows the text of its production beside the number. Shift(3) and Reduce(3) hold the
// same number and must still differ, so equality has to compare the kind of action as well.
TEST(Action, TextForms) {
  EXPECT_EQ(Action::Shift(12).String(), "shift:12");
  EXPECT_EQ(Action::Accept().String(), "accept(0)");
  EXPECT_EQ(Action::Reduce(9).String(), "reduce:9(StructElementList : aname validType)");
  EXPECT_EQ(Action::Reduce(0).String(), "reduce:0(S' : Tavrel)");
  EXPECT_EQ(Action::Shift(3), Action::Shift(3));
  EXPECT_NE(Action::Shift(3), Action::Reduce(3));
  EXPECT_NE(Action::Shift(3), Action::Shift(4));
}

// Tokens of given types, one after another; asking past the last one
// throws, which tells that the parser accepted every token so far and
// wants more.
struct OutOfTokens {};

// It only views the list of types, so the vector passed in must outlive the scanner.
class TypeScanner : public tavrel::parser::Scanner {
 public:
  explicit TypeScanner(std::span<const token::Type> types) : types_(types) {}
  token::Token Scan() override {
    if (next_ == types_.size()) throw OutOfTokens{};
    token::Token tok;
    tok.Type = types_[next_];
    // Any text will do, because the actions used with this scanner never look at it.
    tok.Lit = "x";
    // The index of the token serves as its offset, so that an error's offset tells which token of
    // the sequence was refused.
    tok.Pos = {static_cast<int64_t>(next_), 1, static_cast<int64_t>(next_) + 1, nullptr};
    ++next_;
    return tok;
  }

 private:
  std::span<const token::Type> types_;
  std::size_t next_ = 0;
};

// Returns an empty value and checks nothing. With the real actions, sequences that are good syntax
// would fail on names that are undefined or used twice, all of them being "x".
tavrel::parser::Value NoAction(std::span<const tavrel::parser::Value>, tavrel::parser::Values&) { return {}; }

// Every token sequence whose prefix the grammar accepts, up to a length that
// reaches the deepest state, followed by every token type: syntax errors are
// found in exactly 53 states, never in the 12 that are entered only after a
// reduction (whose lookahead the reducing state already vetted), and the
// stack never holds more than 13 entries.
TEST(Tables, SyntaxErrorsAreDetectedInExactly53States) {
  // The shared table keeps its real actions, and only this copy has them replaced.
  tavrel::parser::ProdTab syntaxOnly = productionTable;
  for (auto& prod : syntaxOnly) prod.ReduceFunc = NoAction;
  tavrel::parser::Parser parser(syntaxOnly);

  std::set<int64_t> errorStates;
  std::size_t deepest = 0;
  // The prefixes still to be extended. The search starts from the empty one, and each sequence the
  // parser accepts so far is put back to be extended in turn.
  std::vector<std::vector<token::Type>> prefixes = {{}};
  // Only sequences shorter than 13 tokens are put back, so the longest one tried has 12 accepted
  // tokens and one more.
  constexpr std::size_t kMaxPrefix = 13;
  while (!prefixes.empty()) {
    // The prefix is moved out first because pop_back destroys the element.
    const std::vector<token::Type> prefix = std::move(prefixes.back());
    prefixes.pop_back();
    for (token::Type t = 0; t < token::kNumTypes; ++t) {
      std::vector<token::Type> seq = prefix;
      seq.push_back(t);
      TypeScanner scanner(seq);
      try {
        parser.Parse(scanner);
        // Parse can return normally only when the end of the input completes a schema, so the last
        // token must have been the end marker. Such a sequence is finished and is not extended.
        EXPECT_EQ(t, token::TokenEOF);
      } catch (const tavrel::parser::errors::Error& e) {
        EXPECT_FALSE(e.Err.has_value());
        // The prefix was accepted before, so the refused token must be the one just added, whose
        // index equals the prefix length. An earlier offset would mean that the error was noticed
        // too late in the previous round.
        EXPECT_EQ(e.ErrorToken.Pos.Offset, static_cast<int64_t>(prefix.size()));
        errorStates.insert(e.StackTop);
      } catch (const OutOfTokens&) {
        // Every token was taken and the parser asked for more, which makes this sequence a valid
        // prefix for the next round.
        if (seq.size() < kMaxPrefix) prefixes.push_back(std::move(seq));
      }
      // Read after each outcome, so parses that ended in an exception count as well.
      deepest = std::max(deepest, parser.MaxStackDepth());
    }
  }
  const std::set<int64_t> neverFail = {1, 2, 3, 4, 5, 9, 10, 11, 20, 28, 29, 31};
  std::set<int64_t> canFail;
  for (int64_t s = 0; s < kNumStates; ++s) {
    if (!neverFail.count(s)) canFail.insert(s);
  }
  // Guards the list above: with 12 states excluded, 53 remain only if the automaton has 65 states.
  EXPECT_EQ(canFail.size(), 53u);
  std::vector<int64_t> missing, extra;
  // The ranges must be sorted, which iterating a std::set ensures. The first difference holds
  // states that should fail but never did, the second those that failed against expectation.
  std::set_difference(canFail.begin(), canFail.end(), errorStates.begin(), errorStates.end(),
                      std::back_inserter(missing));
  std::set_difference(errorStates.begin(), errorStates.end(), canFail.begin(), canFail.end(),
                      std::back_inserter(extra));
  // Comparing with an empty vector makes a failure print the state numbers, which a check of the
  // size would not.
  EXPECT_EQ(missing, std::vector<int64_t>{});
  EXPECT_EQ(extra, std::vector<int64_t>{});
  EXPECT_LE(deepest, 13u);
}

}  // namespace
