/*
 * Collects the ForEachScalar walk into a vector, and flattens member paths into names.
 */
#include "wire/scalars.hpp"

namespace tavrel::wire {

std::vector<Scalar> Scalars(const ast::Message& m) {
  std::vector<Scalar> out;
  std::string path;
  ForEachScalar(m, path, [&](const ScalarView& s) {
    // The view's path is valid during the visit only, so the Scalar takes its own copy.
    out.push_back({std::string(s.path), s.kind, s.offset, s.field, s.whole, s.enumType, s.member});
  });
  return out;
}

std::string Underscored(std::string_view path) {
  std::string out;
  out.reserve(path.size());
  for (char c : path) {
    // In q[2].a the '[' and the '.' become underscores and the ']' vanishes: q_2_a.
    if (c == '.' || c == '[') {
      out += '_';
    } else if (c != ']') {
      out += c;
    }
  }
  return out;
}

}  // namespace tavrel::wire
