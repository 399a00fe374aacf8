#include "codegen/doc/picture.hpp"

#include <algorithm>
#include <string_view>

#include "codegen/doc/escape.hpp"
#include "util/append.hpp"

namespace tavrel::codegen::doc {

namespace {

using util::Append;

constexpr int64_t kPerRow = 8;
constexpr std::size_t kColours = 6;
// The path with a chance to break the line before each member and index
// ("wheels[0]<wbr>.slip"): a cell one byte wide shows the whole path on a
// few lines, so that every piece names its scalar on a printed page too,
// where no title shows.
std::string Breakable(std::string_view path) {
  std::string out;
  for (std::size_t i = 0; i < path.size(); ++i) {
    if (i > 0 && (path[i] == '.' || path[i] == '[')) out += "<wbr>";
    out += path[i];
  }
  return out;
}

// One span of bytes within a row; grid row 1 holds the column heads,
// grid column 1 the row's first offset. Every piece has the whole label.
void Span(std::string& out, int64_t offset, int64_t size, std::string_view classes, std::string_view title,
          std::string_view label) {
  for (int64_t at = offset; at < offset + size;) {
    const int64_t col = at % kPerRow;
    const int64_t n = std::min(kPerRow - col, offset + size - at);
    std::string cls(classes);
    if (at > offset) cls += " from";
    if (at + n < offset + size) cls += " to";
    const int64_t row = at / kPerRow + 2;
    Append(out, "<div class=\"", cls, "\" style=\"grid-area: ", std::to_string(row), " / ", std::to_string(col + 2),
           " / ", std::to_string(row + 1), " / ", std::to_string(col + 2 + n), "\" title=\"", title, "\">", label,
           "</div>\n");
    at += n;
  }
}

}  // namespace

void WritePicture(std::string& out, const MessageFacts& f) {
  Append(out, "<div class=\"bytes\" role=\"img\" aria-label=\"Byte layout of ", Esc(f.message->Name), "\">\n");
  for (int64_t c = 0; c < std::min(kPerRow, f.frameLength); ++c) {
    Append(out, "<div class=\"hdr\" style=\"grid-area: 1 / ", std::to_string(c + 2), "\">+", std::to_string(c),
           "</div>");
  }
  out += "\n";
  for (int64_t r = 0; r * kPerRow < f.frameLength; ++r) {
    Append(out, "<div class=\"row\" style=\"grid-area: ", std::to_string(r + 2), " / 1\">", std::to_string(r * kPerRow),
           "</div>");
  }
  out += "\n";
  for (const wire::Scalar& s : f.scalars) {
    const std::string path = Esc(s.path);
    std::string type(wire::Row(s.kind).word);
    if (s.enumType != nullptr) type = "enum " + Esc(s.enumType->Name()) + " (" + type + ")";
    const std::string title = path + ": " + type + ", byte " + std::to_string(s.offset) +
                              (s.size() == 1 ? ", 1 byte" : ", " + std::to_string(s.size()) + " bytes");
    Span(out, s.offset, s.size(), "s c" + std::to_string(s.field % kColours), title, Breakable(path));
  }
  if (f.frameLength > f.size) {
    Span(out, f.size, f.frameLength - f.size, "s pad", "padding up to the frame length", "pad");
  }
  out += "</div>\n";
}

}  // namespace tavrel::codegen::doc
