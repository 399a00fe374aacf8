#include "parser/lrtables.hpp"

#include <initializer_list>

namespace tavrel::parser {
namespace {

// Terminal columns: the token type numbers.
constexpr token::Type kEnd = token::TokenEOF;
constexpr token::Type kwdStruct = 2;
constexpr token::Type aname = 3;
constexpr token::Type LBrace = 4;
constexpr token::Type RBrace = 5;
constexpr token::Type validType = 6;
constexpr token::Type kwdMessage = 7;
constexpr token::Type hexMessageId = 8;
constexpr token::Type hexNumber = 9;
constexpr token::Type kwdEnum = 10;
constexpr token::Type LBracket = 11;
constexpr token::Type decNumber = 12;
constexpr token::Type RBracket = 13;

// The tokens that may follow a complete definition, and a complete member,
// field or enumerator.
constexpr std::initializer_list<token::Type> kAfterDefinition = {kEnd, kwdStruct, kwdMessage, kwdEnum};
constexpr std::initializer_list<token::Type> kAfterElement = {aname, RBrace};

// One state's row, written as a chain of its entries. Setting a cell twice
// would be a conflict; it fails the constant evaluation.
struct Row {
  ActionRow actions;
  std::array<int, nt::kCount> gotos;

  constexpr Row() : actions{}, gotos{} { gotos.fill(-1); }

  constexpr Row Shift(token::Type on, int state) const { return Set(on, Action::Shift(state)); }
  constexpr Row Accept(token::Type on) const { return Set(on, Action::Accept()); }
  constexpr Row Reduce(int production, std::initializer_list<token::Type> on) const {
    Row r = *this;
    for (token::Type t : on) r = r.Set(t, Action::Reduce(production));
    return r;
  }
  constexpr Row Goto(int nonterminal, int state) const {
    Row r = *this;
    if (r.gotos[nonterminal] != -1) throw "goto set twice";
    r.gotos[nonterminal] = state;
    return r;
  }

 private:
  constexpr Row Set(token::Type on, Action a) const {
    Row r = *this;
    auto& cell = r.actions.actions[static_cast<std::size_t>(on)];
    if (cell.has_value()) throw "conflict";
    cell = a;
    return r;
  }
};

// H is either message header: kwdMessage aname hexMessageId, or
// kwdMessage aname hexNumber. The comment of each row names the symbols on
// the stack on the shortest way to the state.
// clang-format off
constexpr std::array<Row, kNumStates> kRows = {{
  /*  0: (start) */
  Row().Shift(kwdStruct, 6).Shift(kwdMessage, 7).Shift(kwdEnum, 8)
       .Goto(nt::Tavrel, 1).Goto(nt::AstObjectList, 2).Goto(nt::Struct, 3).Goto(nt::Message, 4).Goto(nt::Enum, 5),
  /*  1: Tavrel */
  Row().Accept(kEnd),
  /*  2: AstObjectList */
  Row().Shift(kwdStruct, 6).Shift(kwdMessage, 7).Shift(kwdEnum, 8).Reduce(1, {kEnd})
       .Goto(nt::Struct, 9).Goto(nt::Message, 10).Goto(nt::Enum, 11),
  /*  3: Struct */
  Row().Reduce(2, kAfterDefinition),
  /*  4: Message */
  Row().Reduce(3, kAfterDefinition),
  /*  5: Enum */
  Row().Reduce(4, kAfterDefinition),
  /*  6: kwdStruct */
  Row().Shift(aname, 12),
  /*  7: kwdMessage */
  Row().Shift(aname, 13),
  /*  8: kwdEnum */
  Row().Shift(aname, 14),
  /*  9: AstObjectList Struct */
  Row().Reduce(6, kAfterDefinition),
  /* 10: AstObjectList Message */
  Row().Reduce(5, kAfterDefinition),
  /* 11: AstObjectList Enum */
  Row().Reduce(7, kAfterDefinition),
  /* 12: kwdStruct aname */
  Row().Shift(LBrace, 15),
  /* 13: kwdMessage aname */
  Row().Shift(hexMessageId, 16).Shift(hexNumber, 17),
  /* 14: kwdEnum aname */
  Row().Shift(validType, 18),
  /* 15: kwdStruct aname { */
  Row().Shift(aname, 19).Goto(nt::StructElementList, 20),
  /* 16: kwdMessage aname hexMessageId */
  Row().Shift(LBrace, 21),
  /* 17: kwdMessage aname hexNumber */
  Row().Shift(LBrace, 22),
  /* 18: kwdEnum aname validType */
  Row().Shift(LBrace, 23),
  /* 19: kwdStruct aname { aname */
  Row().Shift(validType, 24),
  /* 20: kwdStruct aname { StructElementList */
  Row().Shift(aname, 25).Shift(RBrace, 26),
  /* 21: kwdMessage aname hexMessageId { */
  Row().Shift(aname, 27).Goto(nt::MessageElementList, 28),
  /* 22: kwdMessage aname hexNumber { */
  Row().Shift(aname, 27).Goto(nt::MessageElementList, 29),
  /* 23: kwdEnum aname validType { */
  Row().Shift(aname, 30).Goto(nt::EnumElementList, 31),
  /* 24: kwdStruct aname { aname validType */
  Row().Reduce(9, kAfterElement),
  /* 25: kwdStruct aname { StructElementList aname */
  Row().Shift(validType, 32),
  /* 26: kwdStruct aname { StructElementList } */
  Row().Reduce(8, kAfterDefinition),
  /* 27: H { aname */
  Row().Shift(kwdStruct, 33).Shift(validType, 34).Shift(kwdEnum, 35).Shift(LBracket, 36),
  /* 28: kwdMessage aname hexMessageId { MessageElementList */
  Row().Shift(aname, 37).Shift(RBrace, 38),
  /* 29: kwdMessage aname hexNumber { MessageElementList */
  Row().Shift(aname, 37).Shift(RBrace, 39),
  /* 30: kwdEnum aname validType { aname */
  Row().Shift(hexNumber, 40).Shift(decNumber, 41),
  /* 31: kwdEnum aname validType { EnumElementList */
  Row().Shift(aname, 42).Shift(RBrace, 43),
  /* 32: kwdStruct aname { StructElementList aname validType */
  Row().Reduce(10, kAfterElement),
  /* 33: H { aname kwdStruct */
  Row().Shift(aname, 44),
  /* 34: H { aname validType */
  Row().Reduce(14, kAfterElement),
  /* 35: H { aname kwdEnum */
  Row().Shift(aname, 45),
  /* 36: H { aname [ */
  Row().Shift(decNumber, 46),
  /* 37: H { MessageElementList aname */
  Row().Shift(kwdStruct, 47).Shift(validType, 48).Shift(kwdEnum, 49).Shift(LBracket, 50),
  /* 38: kwdMessage aname hexMessageId { MessageElementList } */
  Row().Reduce(11, kAfterDefinition),
  /* 39: kwdMessage aname hexNumber { MessageElementList } */
  Row().Shift(aname, 51).Reduce(12, kAfterDefinition),
  /* 40: kwdEnum aname validType { aname hexNumber */
  Row().Reduce(26, kAfterElement),
  /* 41: kwdEnum aname validType { aname decNumber */
  Row().Reduce(25, kAfterElement),
  /* 42: kwdEnum aname validType { EnumElementList aname */
  Row().Shift(hexNumber, 52).Shift(decNumber, 53),
  /* 43: kwdEnum aname validType { EnumElementList } */
  Row().Reduce(24, kAfterDefinition),
  /* 44: H { aname kwdStruct aname */
  Row().Reduce(15, kAfterElement),
  /* 45: H { aname kwdEnum aname */
  Row().Reduce(16, kAfterElement),
  /* 46: H { aname [ decNumber */
  Row().Shift(RBracket, 54),
  /* 47: H { MessageElementList aname kwdStruct */
  Row().Shift(aname, 55),
  /* 48: H { MessageElementList aname validType */
  Row().Reduce(19, kAfterElement),
  /* 49: H { MessageElementList aname kwdEnum */
  Row().Shift(aname, 56),
  /* 50: H { MessageElementList aname [ */
  Row().Shift(decNumber, 57),
  /* 51: kwdMessage aname hexNumber { MessageElementList } aname */
  Row().Reduce(13, kAfterDefinition),
  /* 52: kwdEnum aname validType { EnumElementList aname hexNumber */
  Row().Reduce(28, kAfterElement),
  /* 53: kwdEnum aname validType { EnumElementList aname decNumber */
  Row().Reduce(27, kAfterElement),
  /* 54: H { aname [ decNumber ] */
  Row().Shift(kwdStruct, 58).Shift(validType, 59),
  /* 55: H { MessageElementList aname kwdStruct aname */
  Row().Reduce(20, kAfterElement),
  /* 56: H { MessageElementList aname kwdEnum aname */
  Row().Reduce(21, kAfterElement),
  /* 57: H { MessageElementList aname [ decNumber */
  Row().Shift(RBracket, 60),
  /* 58: H { aname [ decNumber ] kwdStruct */
  Row().Shift(aname, 61),
  /* 59: H { aname [ decNumber ] validType */
  Row().Reduce(17, kAfterElement),
  /* 60: H { MessageElementList aname [ decNumber ] */
  Row().Shift(kwdStruct, 62).Shift(validType, 63),
  /* 61: H { aname [ decNumber ] kwdStruct aname */
  Row().Reduce(18, kAfterElement),
  /* 62: H { MessageElementList aname [ decNumber ] kwdStruct */
  Row().Shift(aname, 64),
  /* 63: H { MessageElementList aname [ decNumber ] validType */
  Row().Reduce(22, kAfterElement),
  /* 64: H { MessageElementList aname [ decNumber ] kwdStruct aname */
  Row().Reduce(23, kAfterElement),
}};
// clang-format on

constexpr ActionTable MakeActionTable() {
  ActionTable t{};
  for (std::size_t s = 0; s < kRows.size(); ++s) t[s] = kRows[s].actions;
  return t;
}

constexpr GotoTable MakeGotoTable() {
  GotoTable t{};
  for (std::size_t s = 0; s < kRows.size(); ++s) t[s] = kRows[s].gotos;
  return t;
}

}  // namespace

constinit const ActionTable actionTab = MakeActionTable();
constinit const GotoTable gotoTab = MakeGotoTable();

}  // namespace tavrel::parser
