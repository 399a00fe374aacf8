#include "ast/basetype.hpp"

#include <array>
#include <string>
#include <utility>

#include "util/panic.hpp"

namespace tavrel::ast {

namespace {

// Wire sizes in bytes. int64, uint64 and float32 cannot be written in a
// definition but belong to the table all the same.
constexpr std::array<std::pair<std::string_view, int64_t>, 10> kBaseTypeSizes{{
    {"bool", 1},
    {"uint8", 1},
    {"int8", 1},
    {"int16", 2},
    {"uint16", 2},
    {"int32", 4},
    {"uint32", 4},
    {"int64", 8},
    {"uint64", 8},
    {"float32", 4},
}};

}  // namespace

int64_t BaseTypeSize(std::string_view word) {
  for (const auto& [name, size] : kBaseTypeSizes) {
    if (name == word) return size;
  }
  util::Panic("Undefined size of basetype " + std::string(word));
}

}  // namespace tavrel::ast
