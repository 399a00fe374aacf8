#include "codegen/go/generator.hpp"

#include <string>
#include <variant>

#include "codegen/go/gofile.hpp"
#include "codegen/go/golayout.hpp"
#include "codegen/go/notes.hpp"
#include "codegen/go/rawtext.hpp"

namespace tavrel::codegen::go {

namespace {

// Drops what it is given: the notes of the raw text the fallback builds
// were already written.
class NoSink : public util::Sink {
 public:
  void Write(std::string_view) override {}
};

}  // namespace

bool Generate(const ast::Tavrel& schema, std::string_view version, util::Sink& out, util::Sink& notes) {
  WriteNotes(schema.Messages, notes);
  if (Formattable(schema, version)) {
    WriteGoFile(schema, version, out);
    return true;
  }
  // Only the raw text knows where gofmt would stop: build it to find the
  // line and column of the first fault.
  NoSink dropped;
  std::variant<std::string, LayoutFault> formatted = Layout(RawText(schema, version, dropped));
  if (const auto* fault = std::get_if<LayoutFault>(&formatted)) {
    notes.Write("Error when formatting " + fault->Text() + "\n");
    return false;
  }
  out.Write(std::get<std::string>(formatted));
  return true;
}

}  // namespace tavrel::codegen::go
