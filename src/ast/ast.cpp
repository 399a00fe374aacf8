/*
 * Clamps sums and products of non-negative sizes, testing against the limit before computing.
 */
#include "ast/ast.hpp"

namespace tavrel::ast {

namespace {
constexpr int64_t kMax = std::numeric_limits<int64_t>::max();
}

int64_t SatAdd(int64_t a, int64_t b) { return a > kMax - b ? kMax : a + b; }

int64_t SatMul(int64_t a, int64_t b) {
  // Keeps the division below from dividing by zero.
  if (a == 0 || b == 0) return 0;
  return a > kMax / b ? kMax : a * b;
}

}  // namespace tavrel::ast
