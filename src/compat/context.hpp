#pragma once
// What the comparison of one pair of messages needs of the whole: both
// schemas, the findings so far, and what was reported once for all
// messages (a renamed struct or enum, the enumerators of an enum).
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "ast/tavrel.hpp"
#include "compat/finding.hpp"
#include "util/quote.hpp"

namespace tavrel::compat {

// A name as the findings quote it: 'Status'.
inline std::string Q(std::string_view text) { return util::Quoted(text); }

struct Context {
  const ast::Tavrel& old;
  const ast::Tavrel& neu;
  std::vector<Finding> findings;
  // Definitions reported on once, by their old and new records.
  std::set<std::pair<const void*, const void*>> done;

  // True the first time for a pair.
  bool First(const void* a, const void* b) { return done.insert({a, b}).second; }
};

// The fields of a matched pair of messages (layout.cpp).
void CompareLayout(Context& cx, const ast::Message& old, const ast::Message& neu);
// The enum of a matched enum field, once per pair of enums (enums.cpp).
void CompareEnums(Context& cx, const ast::EnumType& old, const ast::EnumType& neu, const std::string& message);

}  // namespace tavrel::compat
