#include "codegen/go/generator.hpp"

#include <string>
#include <variant>

#include "codegen/go/gofile.hpp"
#include "codegen/go/golayout.hpp"
#include "codegen/go/notes.hpp"
#include "codegen/go/rawtext.hpp"

namespace tavrel::codegen::go {

namespace {

// Drops what it is given: notes nobody asked for, and those of the raw
// text the fallback builds, which were already written.
class NoSink : public util::Sink {
 public:
  void Write(std::string_view) override {}
};

}  // namespace

Findings Generate(const ast::Tavrel& schema, const Options& options, util::Sink& out) {
  NoSink dropped;
  WriteNotes(schema.Messages, options.notes != nullptr ? *options.notes : dropped);
  const std::string_view version = options.version;
  if (Formattable(schema, version)) {
    WriteGoFile(schema, version, out);
    return {};
  }
  // Only the raw text knows where gofmt would stop: build it to find the
  // line and column of the first fault.
  std::variant<std::string, LayoutFault> formatted = Layout(RawText(schema, version, dropped));
  if (const auto* fault = std::get_if<LayoutFault>(&formatted)) {
    return {{diag::Severity::kError, std::nullopt, "Error when formatting " + fault->Text(), {}}};
  }
  out.Write(std::get<std::string>(formatted));
  return {};
}

}  // namespace tavrel::codegen::go
