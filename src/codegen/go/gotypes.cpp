#include "codegen/go/gotypes.hpp"

#include <array>
#include <string>
#include <utility>

#include "util/panic.hpp"

namespace tavrel::codegen::go {

namespace {

// encoding/binary writes a Go bool as one byte, as the wire has it.
constexpr std::array<std::pair<std::string_view, std::string_view>, 7> goTypeMap = {{
    {"int8", "int8"},
    {"uint8", "uint8"},
    {"int16", "int16"},
    {"uint16", "uint16"},
    {"int32", "int32"},
    {"uint32", "uint32"},
    {"bool", "bool"},
}};

}  // namespace

std::string_view GoType(std::string_view word) {
  for (const auto& [key, type] : goTypeMap) {
    if (key == word) {
      return type;
    }
  }
  util::Panic("gen go: no Go type for base type " + std::string(word));
}

}  // namespace tavrel::codegen::go
