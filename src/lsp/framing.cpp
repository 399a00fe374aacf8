/*
 * Cuts a byte stream into message bodies and puts the header on outgoing ones. Next works in two
 * steps that may fall in different calls: it reads a header and keeps the length in bodyLength_,
 * then waits until that many bytes are there. A caller appends bytes and calls Next until it gives
 * none.
 */
#include "lsp/framing.hpp"

#include <cctype>
#include <charconv>
#include <variant>

namespace tavrel::lsp {
namespace {

// Header names are case-insensitive.
bool SameName(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i]))) return false;
  }
  return true;
}

std::string_view Trim(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
  return s;
}

// The body length a header gives, or why it gives none.
std::variant<std::size_t, std::string> BodyLength(std::string_view header) {
  std::optional<std::size_t> length;
  while (!header.empty()) {
    const std::size_t end = header.find("\r\n");
    std::string_view line = header.substr(0, end);
    header.remove_prefix(end == std::string_view::npos ? header.size() : end + 2);
    const std::size_t colon = line.find(':');
    if (colon == std::string_view::npos) return std::string("header line without ':'");
    if (!SameName(Trim(line.substr(0, colon)), "Content-Length")) continue;
    const std::string_view value = Trim(line.substr(colon + 1));
    std::size_t n = 0;
    auto [ptr, ec] = std::from_chars(value.data(), value.data() + value.size(), n);
    // from_chars stops at the first character that is no digit, so "12x" is refused by where it
    // stopped, and a number too big for size_t by its error code.
    if (value.empty() || ec != std::errc() || ptr != value.data() + value.size()) {
      return "bad Content-Length '" + std::string(value) + "'";
    }
    length = n;
  }
  if (!length) return std::string("no Content-Length header");
  return *length;
}

}  // namespace

std::optional<Frame> FrameReader::Next() {
  if (!bodyLength_) {
    const std::size_t end = buffer_.find("\r\n\r\n", start_);
    if (end == std::string::npos) return std::nullopt;
    // The two extra bytes keep the last line's own "\r\n". For "Content-Length: 5" at the start of
    // the buffer, end is 17, the header passed on is 19 bytes and the body starts at 21.
    auto length = BodyLength(std::string_view(buffer_).substr(start_, end + 2 - start_));
    // Moved on before the fault is looked at, or the next call would meet the same header again.
    start_ = end + 4;
    if (auto* fault = std::get_if<std::string>(&length)) return Frame{{}, std::move(*fault)};
    bodyLength_ = std::get<std::size_t>(length);
  }
  // start_ is never past the end of the buffer, so the subtraction cannot wrap, whereas adding a
  // huge length to start_ could.
  if (buffer_.size() - start_ < *bodyLength_) return std::nullopt;
  Frame frame{buffer_.substr(start_, *bodyLength_), {}};
  start_ += *bodyLength_;
  bodyLength_.reset();
  // Drop what has been read once it is most of the buffer.
  if (start_ > buffer_.size() / 2) {
    // Fewer bytes are moved down than are dropped, which keeps the copying in proportion to what
    // was read.
    buffer_.erase(0, start_);
    start_ = 0;
  }
  return frame;
}

std::string Framed(std::string_view body) {
  std::string out = "Content-Length: " + std::to_string(body.size()) + "\r\n\r\n";
  out.append(body);
  return out;
}

}  // namespace tavrel::lsp
