#pragma once
// The values of the parser's stack, and what a parse returns.
#include <cstdint>
#include <string_view>
#include <tuple>
#include <utility>
#include <variant>
#include <vector>

#include "ast/enum.hpp"
#include "ast/messages.hpp"
#include "ast/structs.hpp"
#include "ast/tavrel.hpp"
#include "parser/token.hpp"
#include "util/panic.hpp"

namespace tavrel::parser {

// One stack entry's value: a shifted token's text and offset (all a reduce
// action reads of a token), or for a nonterminal the place of its value
// among the parse's Values. It is a few plain words, so shifting a token
// or moving an entry copies them and nothing else.
struct Value {
  std::string_view lit;
  int64_t offset = 0;  // a token's place in the input
  uint32_t held = 0;   // a nonterminal value's index in its pool
};

// The nonterminals' values while they are on the stack, with the
// registries the reduce actions check names against. A reduce action
// takes the values of its right-hand side out (Take) and keeps its result
// (Keep). The values of one kind come and go in stack order, so each kind
// is a stack of its own.
class Values : public ast::Registries {
 public:
  void Reset() {
    ast::Registries::Reset();
    std::apply([](auto&... pool) { (pool.clear(), ...); }, pools_);
  }

  template <class T>
  Value Keep(T value) {
    std::vector<T>& pool = std::get<std::vector<T>>(pools_);
    pool.push_back(std::move(value));
    return Value{{}, 0, static_cast<uint32_t>(pool.size() - 1)};
  }

  // Whether value is the latest value of kind T.
  template <class T>
  bool Holds(const Value& value) const {
    const std::vector<T>& pool = std::get<std::vector<T>>(pools_);
    return !pool.empty() && value.held == pool.size() - 1;
  }

  // The grammar only ever hands an action the kinds of values its symbols
  // carry, each the latest of its kind; anything else is a fault in the
  // tables.
  template <class T>
  T Take(const Value& value) {
    if (!Holds<T>(value)) util::Panic("reduce action got a stack value of the wrong kind");
    std::vector<T>& pool = std::get<std::vector<T>>(pools_);
    T taken = std::move(pool.back());
    pool.pop_back();
    return taken;
  }

 private:
  std::tuple<std::vector<ast::ObjectList>, std::vector<ast::StructRef>, std::vector<ast::MemberList>,
             std::vector<ast::Message>, std::vector<ast::FieldList>, std::vector<ast::EnumRef>,
             std::vector<ast::EnumValueList>, std::vector<ast::Tavrel>>
      pools_;
};

// What a parse returns: the schema root (monostate only in a parser that
// was given other reduce actions).
using Attrib = std::variant<std::monostate, ast::Tavrel>;

}  // namespace tavrel::parser
