/*
 * Builds a model tree by hand and runs the Go generator over it. A Schema gathers everything in
 * its root: Struct and Enum register a definition there and return it, and the free functions turn
 * such a reference into a field for Message. A struct or enum therefore has to be made before the
 * fields that use it. Generate comes last and returns the verdict with both texts.
 */
#pragma once
// Schemas built directly from the model's records, so that tests can use
// names the definition language would not let through (Go keywords such
// as struct, for one).
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "ast/tavrel.hpp"
#include "codegen/go/generator.hpp"
#include "util/sink.hpp"

namespace gogen_test {

using namespace tavrel;

struct Schema {
  ast::Tavrel root;

  // Members as (name, base-type word) pairs.
  ast::StructRef Struct(const std::string& name, const std::vector<std::pair<std::string, std::string>>& members) {
    std::vector<ast::BaseType> list;
    for (const auto& [member, word] : members) {
      list.emplace_back(member, ast::BaseKindOf(word));
    }
    auto def = std::make_shared<const ast::StructType>(name, std::move(list));
    root.Structs.Put(def);
    return def;
  }
  ast::EnumRef Enum(const std::string& name, const std::string& word = "uint8") {
    auto def = std::make_shared<const ast::EnumType>(name, ast::BaseKindOf(word), std::vector<ast::EnumValue>{{"Zero", "0"}});
    root.Enums.Put(def);
    return def;
  }
  void Message(const std::string& name, std::vector<ast::Element> fields) {
    ast::Message m;
    m.Name = name;
    // Counts the messages before this one is added, so the first gets 256 and the second 257.
    m.MessageID = static_cast<uint32_t>(0x100 + root.Messages.size());
    m.Elements = std::move(fields);
    root.Messages.push_back(std::move(m));
  }
};

inline ast::Element Base(const std::string& name, const std::string& word) { return ast::BaseType(name, ast::BaseKindOf(word)); }
inline ast::Element StructField(const std::string& name, ast::StructRef def) {
  return ast::StructElement(name, std::move(def));
}
inline ast::Element EnumField(const std::string& name, ast::EnumRef def) {
  return ast::EnumElement(name, std::move(def));
}
inline ast::Element Array(const std::string& name, int64_t length, const std::string& word) {
  return ast::ArrayType(name, ast::BaseType("", ast::BaseKindOf(word)), length);
}
inline ast::Element StructArray(const std::string& name, int64_t length, ast::StructRef def) {
  return ast::ArrayType(name, std::move(def), length);
}

// The generator's results for a schema.
struct Output {
  bool ok;
  std::string go;
  std::string notes;
};

inline Output Generate(const Schema& s) {
  util::StringSink go, notes;
  // Has to run before the result is put together, since this call fills both sinks.
  bool ok = codegen::go::Generate(s.root, "v2.2.0", go, notes);
  return {ok, go.str(), notes.str()};
}

}  // namespace gogen_test
