// The language server's loop on byte streams. The input is a conversation:
// messages separated by the byte 0x1e, each framed here with its true
// Content-Length so that the fuzzer reaches the server's handling of
// their JSON; a first byte 'R' sends the rest as it is instead, to reach
// the framing's faults. The bytes arrive in pieces of a size taken from
// the input's length, as a pipe delivers them.
//
// Besides crashes and sanitizer reports, it stops when the server sends
// anything but a whole framed message whose body is a JSON-RPC object.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "lsp/framing.hpp"
#include "lsp/server.hpp"

namespace {

void Check(bool ok) {
  if (!ok) std::abort();
}

// One message as the server sent it: the header, then a JSON-RPC object.
void CheckSent(std::string_view framed) {
  constexpr std::string_view kHead = "Content-Length: ";
  Check(framed.substr(0, kHead.size()) == kHead);
  const std::size_t end = framed.find("\r\n\r\n");
  Check(end != std::string_view::npos);
  const std::string length(framed.substr(kHead.size(), end - kHead.size()));
  const std::string_view body = framed.substr(end + 4);
  Check(std::to_string(body.size()) == length);
  const nlohmann::json message = nlohmann::json::parse(body, nullptr, false);
  Check(message.is_object() && message.value("jsonrpc", "") == "2.0");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  std::string_view input(reinterpret_cast<const char*>(data), size);
  std::string stream;
  if (!input.empty() && input.front() == 'R') {
    stream = input.substr(1);
  } else {
    while (!input.empty()) {
      const std::size_t cut = input.find('\x1e');
      stream += tavrel::lsp::Framed(input.substr(0, cut));
      input.remove_prefix(cut == std::string_view::npos ? input.size() : cut + 1);
    }
  }
  tavrel::lsp::Server server([](std::string_view framed) { CheckSent(framed); });
  const std::size_t piece = 1 + size % 97;
  for (std::size_t at = 0; at < stream.size() && !server.exited(); at += piece) {
    server.Feed(std::string_view(stream).substr(at, piece));
  }
  return 0;
}
