#pragma once
// The Go generator over a test schema (support/schema.hpp), built straight
// into the model's records so that names the definition language would
// not let through (Go keywords such as struct, for one) reach it.
#include <string>

#include "codegen/go/generator.hpp"
#include "support/schema.hpp"
#include "util/sink.hpp"

namespace gogen_test {

using namespace tavrel;
using namespace tavrel::testing;

// The generator's results for a schema.
struct Output {
  bool ok;
  std::string go;
  std::string notes;
};

inline Output Generate(const Schema& s) {
  util::StringSink go, notes;
  bool ok = codegen::go::Generate(Records(s), "v2.2.0", go, notes);
  return {ok, go.str(), notes.str()};
}

}  // namespace gogen_test
