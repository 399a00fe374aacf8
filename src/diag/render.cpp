#include "diag/render.hpp"

#include <algorithm>

#include "util/utf8.hpp"

namespace tavrel::diag {
namespace {

// Spaces under the line up to the column, keeping its tabs so that the
// caret lines up whatever the tab width; then ^ and a ~ for every further
// character of the span on this line.
std::string CaretLine(const Location& where, const util::Span& span, std::string_view all) {
  std::string line;
  std::string_view text = where.lineText;
  int64_t column = 1;
  std::size_t at = 0;
  while (column < where.column && at < text.size()) {
    const util::Decoded d = util::DecodeRune(text.substr(at));
    line += text[at] == '\t' ? '\t' : ' ';
    at += d.length;
    ++column;
  }
  line += '^';
  // The span as far as this line reaches.
  std::size_t pos = static_cast<std::size_t>(span.offset);
  const std::size_t end = static_cast<std::size_t>(std::min(span.end(), where.lineEnd));
  if (pos < end) pos += util::DecodeRune(all.substr(pos)).length;  // under the ^
  while (pos < end) {
    pos += util::DecodeRune(all.substr(pos)).length;
    line += '~';
  }
  return line;
}

// The text, and the name of a warning after it, as compilers print them.
std::string Heading(const Diagnostic& d) {
  if (d.warning.empty()) return d.text;
  const std::string_view option = d.severity == Severity::kError ? " [-Werror=" : " [-W";
  return d.text + std::string(option) + std::string(d.warning) + "]";
}

}  // namespace

std::string_view SeverityWord(Severity severity) {
  switch (severity) {
    case Severity::kError:
      return "error";
    case Severity::kWarning:
      return "warning";
    case Severity::kNote:
      break;
  }
  return "note";
}

std::string Render(const Diagnostic& d, const SourceMap* map, std::string_view origin) {
  std::string out;
  if (!d.at || map == nullptr) {
    out.append(origin).append(": ").append(SeverityWord(d.severity)).append(": ").append(Heading(d)).append("\n");
  } else {
    const Location where = map->Locate(d.at->offset);
    out.append(map->FileName(where.file))
        .append(":")
        .append(std::to_string(where.line))
        .append(":")
        .append(std::to_string(where.column))
        .append(": ")
        .append(SeverityWord(d.severity))
        .append(": ")
        .append(Heading(d))
        .append("\n");
    out.append(where.lineText).append("\n");
    out.append(CaretLine(where, *d.at, map->text())).append("\n");
  }
  for (const Diagnostic& note : d.notes) out += Render(note, map, origin);
  return out;
}

}  // namespace tavrel::diag
