#pragma once
// Schemas for tests, written as a list of definitions in input order, and
// built one of two ways:
// - SummaryOrError calls the grammar's operations in the order its
//   reductions would, so every check runs; for tests of the checks.
// - Records puts the definitions straight into the model's records with no
//   check at all, so that generator tests can use names the definition
//   language would not let through (Go keywords such as struct, for one).
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "ast/tavrel.hpp"
#include "util/failure.hpp"

namespace tavrel::testing {

// A message field.
struct Field {
  enum Form { Base, Struct, Enum, Array, StructArray } form;
  std::string name;
  std::string type;    // base-type word, struct or enum name
  std::string length;  // arrays: the length as written
};

inline Field Base(std::string name, std::string word) { return {Field::Base, name, word, ""}; }
inline Field StructField(std::string name, std::string def) { return {Field::Struct, name, def, ""}; }
inline Field EnumField(std::string name, std::string def) { return {Field::Enum, name, def, ""}; }
inline Field Array(std::string name, std::string length, std::string word) {
  return {Field::Array, name, word, length};
}
inline Field StructArray(std::string name, std::string length, std::string def) {
  return {Field::StructArray, name, def, length};
}

// A struct member: {"x", "int16"}, or only the word, and the member is
// named m0, m1, ... by its place.
struct Member {
  Member(const char* word) : word(word) {}
  Member(std::string name, std::string word) : name(std::move(name)), word(std::move(word)) {}
  std::string name;
  std::string word;
};

struct Def {
  enum What { Struct, Enum, Message } what;
  std::string name;
  std::string id;                  // message, as written
  std::vector<Field> fields;       // message
  std::optional<std::string> tag;  // message
  std::vector<Member> members;     // struct
  std::string carrier;             // enum: its base-type word
};

using Schema = std::vector<Def>;

inline Def Msg(std::string name, std::string id, std::vector<Field> fields = {Base("a", "uint8")},
               std::optional<std::string> tag = std::nullopt) {
  return {Def::Message, name, id, fields, tag, {}, ""};
}
inline Def Tagged(std::string name, std::string id, std::string tag) {
  return Msg(name, id, {Base("a", "uint8")}, tag);
}
inline Def Struct(std::string name, std::vector<Member> members) {
  return {Def::Struct, name, "", {}, std::nullopt, members, ""};
}
// One enumerator, A = 0.
inline Def Enum(std::string name, std::string carrier = "uint8") {
  return {Def::Enum, name, "", {}, std::nullopt, {}, carrier};
}

// One line per struct, enum and message of the root, in that order.
std::string Summary(const ast::Tavrel& root);

// Reduces one top-level definition and joins it to the object list.
ast::ObjectList Join(ast::Registries& reg, std::optional<ast::ObjectList> list, const Def& d);

// The Summary of the root the operations build, or "N: error" naming the
// definition at which the first check failed ("end" for the root itself).
std::string SummaryOrError(const Schema& defs);

// The root holding the definitions as they are; a message identifier is
// read as a C integer. Throws std::invalid_argument for a field naming a
// struct or enum not in the list, a mistake of the test.
ast::Tavrel Records(const Schema& defs);

// The text of the Failure that f throws, or "no failure".
template <class F>
std::string FailureText(F f) {
  try {
    f();
  } catch (const util::Failure& failure) {
    return failure.what();
  }
  return "no failure";
}

}  // namespace tavrel::testing
