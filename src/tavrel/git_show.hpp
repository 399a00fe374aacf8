#pragma once
// Files as they were at a Git revision, read with `git show REF:./PATH`
// (PATH relative to the current directory), for `tavrel compat -git`.
#include <string>
#include <variant>

namespace tavrel::cli {

struct GitFailure {
  std::string text;  // "not inside a Git work tree", "a.tavrel did not exist at main"
};

// Checks once that the current directory is inside a work tree and that
// `ref` names a commit.
std::variant<std::monostate, GitFailure> CheckRevision(const std::string& ref);

// The bytes of `path` at `ref`.
std::variant<std::string, GitFailure> ShowAt(const std::string& ref, const std::string& path);

}  // namespace tavrel::cli
