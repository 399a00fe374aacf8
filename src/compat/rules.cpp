/*
 * Checks at compile time that each row of kRules sits at its RuleId's number, which RuleOf indexes
 * by, and finds rules by name, with null for an unknown one.
 */
#include "compat/rules.hpp"

namespace tavrel::compat {

static_assert([] {
  for (std::size_t i = 0; i < kRules.size(); ++i) {
    if (static_cast<std::size_t>(kRules[i].id) != i) return false;
  }
  return true;
}(), "kRules is in the order of RuleId");

const Rule* FindRule(std::string_view name) {
  for (const Rule& r : kRules) {
    if (r.name == name) return &r;
  }
  return nullptr;
}

}  // namespace tavrel::compat
