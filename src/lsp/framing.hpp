#pragma once
// The base protocol's framing: each message is a header of lines ending in
// "\r\n" (Content-Length, and Content-Type, which is ignored), an empty
// line, then exactly Content-Length bytes of JSON. Bytes arrive in pieces
// of any size; a frame comes out once it is whole.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace tavrel::lsp {

struct Frame {
  std::string body;   // the JSON text, when the header was good
  std::string fault;  // why the header was refused ("no Content-Length"); the body is then empty
};

class FrameReader {
 public:
  void Append(std::string_view bytes) { buffer_.append(bytes); }
  // The next whole frame, or none until more bytes arrive. A header that
  // cannot be read is skipped up to its empty line and comes out as a
  // fault, so that the stream goes on with the next message.
  std::optional<Frame> Next();

 private:
  std::string buffer_;
  std::size_t start_ = 0;  // where the next frame starts in buffer_
  std::optional<std::size_t> bodyLength_;  // of the frame whose header was read
};

// A body with its header.
std::string Framed(std::string_view body);

}  // namespace tavrel::lsp
