#include "codegen/go/golayout.hpp"

#include <algorithm>
#include <optional>
#include <vector>

#include "codegen/go/gonames.hpp"
#include "util/panic.hpp"

namespace tavrel::codegen::go {

namespace {

bool StartsWith(std::string_view s, std::string_view prefix) { return s.substr(0, prefix.size()) == prefix; }
bool EndsWith(std::string_view s, std::string_view suffix) {
  return s.size() >= suffix.size() && s.substr(s.size() - suffix.size()) == suffix;
}

struct Field {
  std::string_view name, type, tag;
};

// Reads the raw text line by line, checking every name in the order it
// appears, so that the first fault found is the first in the text.
class Formatter {
 public:
  explicit Formatter(std::string_view raw) {
    if (!raw.empty() && raw.back() != '\n') {
      util::Panic("gen go: raw text does not end with a line feed");
    }
    std::size_t start = 0;
    while (start < raw.size()) {
      std::size_t nl = raw.find('\n', start);
      lines_.push_back(raw.substr(start, nl - start));
      start = nl + 1;
    }
  }

  std::variant<std::string, LayoutFault> Run() {
    std::string header;
    while (More() && StartsWith(Line(), "//")) {
      header.append(Line()).push_back('\n');
      ++at_;
    }
    SkipBlank();
    if (!More() || !StartsWith(Line(), "package ")) {
      Unexpected();
    }
    std::string out = header.empty() ? "" : header + "\n";
    out.append(Line()).push_back('\n');
    ++at_;
    bool firstImport = true;
    while (More() && StartsWith(Line(), "import ")) {
      if (firstImport) {
        out.push_back('\n');  // imports form one group below the package clause
        firstImport = false;
      }
      out.append(Line()).push_back('\n');
      ++at_;
    }
    // One blank line before every declaration, however many the raw text has.
    for (SkipBlank(); More(); SkipBlank()) {
      out.push_back('\n');
      if (StartsWith(Line(), "type ")) {
        StructType(out);
      } else if (StartsWith(Line(), "func ")) {
        Method(out);
      } else {
        Unexpected();
      }
      if (fault_) {
        return *fault_;
      }
    }
    return out;
  }

 private:
  bool More() const { return at_ < lines_.size(); }
  std::string_view Line() const { return lines_[at_]; }
  void SkipBlank() {
    while (More() && Line().empty()) {
      ++at_;
    }
  }
  [[noreturn]] void Unexpected() const {
    util::Panic("gen go: unexpected raw line " + std::to_string(at_ + 1) + ": " +
                (More() ? std::string(Line()) : std::string("end of text")));
  }

  // Checks a name that starts at the 0-based byte `offset` of the current
  // line; remembers the fault and answers false if it is not a Go name.
  bool Name(std::string_view name, std::size_t offset) {
    if (auto fault = CheckName(name)) {
      fault_ = LayoutFault{at_ + 1, offset + fault->offset + 1, std::move(fault->what)};
      return false;
    }
    return true;
  }

  // "type NAME struct {", fields " NAME TYPE `TAG`", then "}".
  void StructType(std::string& out) {
    constexpr std::string_view open = "type ", close = " struct {";
    std::string_view line = Line();
    if (!EndsWith(line, close) || line.size() < open.size() + close.size()) {
      Unexpected();
    }
    if (!Name(line.substr(open.size(), line.size() - open.size() - close.size()), open.size())) {
      return;
    }
    out.append(line).push_back('\n');
    ++at_;
    std::vector<Field> fields;
    for (; More() && Line() != "}"; ++at_) {
      std::optional<Field> field = FieldLine();
      if (!field) {
        return;
      }
      fields.push_back(*field);
    }
    if (!More()) {
      Unexpected();
    }
    ++at_;
    AlignFields(out, fields);
    out.append("}\n");
  }

  std::optional<Field> FieldLine() {
    std::string_view line = Line();
    std::size_t nameEnd = line.find(' ', 1);
    std::size_t typeEnd = nameEnd == std::string_view::npos ? nameEnd : line.find(' ', nameEnd + 1);
    if (line.empty() || line[0] != ' ' || typeEnd == std::string_view::npos || typeEnd + 2 >= line.size() ||
        line[typeEnd + 1] != '`' || line.back() != '`') {
      Unexpected();
    }
    Field f{line.substr(1, nameEnd - 1), line.substr(nameEnd + 1, typeEnd - nameEnd - 1), line.substr(typeEnd + 1)};
    if (!Name(f.name, 1) || !Name(f.type, nameEnd + 1)) {
      return std::nullopt;
    }
    return f;
  }

  // gofmt's tabwriter: every cell but the last (the tag) padded with
  // blanks to the widest cell of its column plus one.
  static void AlignFields(std::string& out, const std::vector<Field>& fields) {
    std::size_t nameWidth = 0, typeWidth = 0;
    for (const Field& f : fields) {
      nameWidth = std::max(nameWidth, f.name.size());
      typeWidth = std::max(typeWidth, f.type.size());
    }
    for (const Field& f : fields) {
      out.push_back('\t');
      out.append(f.name).append(nameWidth - f.name.size() + 1, ' ');
      out.append(f.type).append(typeWidth - f.type.size() + 1, ' ');
      out.append(f.tag).push_back('\n');
    }
  }

  // "func (h *NAME) METHOD(PARAMETER) {", calls "  f(a,b,c)", then "}".
  void Method(std::string& out) {
    constexpr std::string_view open = "func (h *";
    std::string_view line = Line();
    std::size_t nameEnd = line.find(')');
    if (!StartsWith(line, open) || nameEnd == std::string_view::npos || !EndsWith(line, ") {")) {
      Unexpected();
    }
    if (!Name(line.substr(open.size(), nameEnd - open.size()), open.size())) {
      return;
    }
    out.append(line).push_back('\n');
    for (++at_; More() && Line() != "}"; ++at_) {
      if (!Call(out)) {
        return;
      }
    }
    if (!More()) {
      Unexpected();
    }
    ++at_;
    out.append("}\n");
  }

  // A call whose last argument is a field path: h.A, h.A.B, &h.A or &h.A.B.
  // Indented by one tab, one blank after each comma.
  bool Call(std::string& out) {
    std::string_view line = Line();
    std::size_t indent = line.find_first_not_of(' ');
    std::size_t open = line.find('(');
    if (indent == 0 || indent == std::string_view::npos || open == std::string_view::npos || line.back() != ')') {
      Unexpected();
    }
    std::vector<std::string_view> args;
    std::vector<std::size_t> offsets;
    for (std::size_t start = open + 1;;) {
      std::size_t comma = std::min(line.find(',', start), line.size() - 1);
      std::size_t first = line.find_first_not_of(' ', start);
      if (first >= comma) {
        Unexpected();
      }
      args.push_back(line.substr(first, comma - first));
      offsets.push_back(first);
      if (comma == line.size() - 1) {
        break;
      }
      start = comma + 1;
    }
    std::string_view path = args.back();
    std::size_t at = offsets.back();
    std::size_t skip = StartsWith(path, "&h.") ? 3 : StartsWith(path, "h.") ? 2 : 0;
    if (skip == 0) {
      Unexpected();
    }
    for (std::size_t start = skip; start <= path.size();) {
      std::size_t dot = std::min(path.find('.', start), path.size());
      if (!Name(path.substr(start, dot - start), at + start)) {
        return false;
      }
      start = dot + 1;
    }
    out.push_back('\t');
    out.append(line.substr(indent, open + 1 - indent));
    for (std::size_t i = 0; i < args.size(); ++i) {
      out.append(i == 0 ? "" : ", ").append(args[i]);
    }
    out.append(")\n");
    return true;
  }

  std::vector<std::string_view> lines_;
  std::size_t at_ = 0;
  std::optional<LayoutFault> fault_;
};

}  // namespace

std::string LayoutFault::Text() const {
  return std::to_string(line) + ":" + std::to_string(column) + ": " + what;
}

std::variant<std::string, LayoutFault> Layout(std::string_view raw) { return Formatter(raw).Run(); }

}  // namespace tavrel::codegen::go
