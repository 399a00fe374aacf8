#pragma once
// The generated C++ files, as texts.
#include <string>

#include "lrgen/grammar.hpp"
#include "lrgen/lr1.hpp"

namespace tavrel::lrgen {

struct Output {
  std::string name;  // file name beside the grammar
  std::string text;
};

// symbols.hpp, productionstable.cpp, lrtables.cpp and displaynames.cpp for
// a grammar, with grammarName (the grammar's file name) in their banners.
// Throws Error for a grammar that is not LR(1).
std::vector<Output> Generate(const Grammar& grammar, const std::string& grammarName);

}  // namespace tavrel::lrgen
