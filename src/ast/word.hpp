#pragma once
// What the schema operations take for a token: its text and where it
// stands in the joined input, so that every record knows its place.
#include <string>
#include <string_view>

#include "util/span.hpp"

namespace tavrel::ast {

using util::Span;
using util::Span32;

struct Word {
  std::string_view text;
  Span at;

  // A word without a place (offset and length 0), as tests build schemas.
  Word(std::string_view t, Span s = {}) : text(t), at(s) {}
  Word(const std::string& t) : text(t) {}
  Word(const char* t) : text(t) {}
};

}  // namespace tavrel::ast
