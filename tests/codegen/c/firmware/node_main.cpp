// The program around one generated node. Modes:
//   node send ID      init_tavrel(ID), then init_tavrel(ID + 1), then every
//                     message the node transmits (frames on standard output)
//   node nofree ID    the same while the driver has no free frame
//   node recv         dispatches the frames read from standard input
//   node route ID...  prints tavrel_get_routing_target for each identifier
// Written in C++ so that the generated header is also compiled as C++, and
// linked against the C object through its extern "C" declarations.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "fd_can.h"
#include "tavrel.h"

void harness_send_all();  // the per-schema part, written by the test

namespace {

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  std::fprintf(stderr, "bad hex digit %c\n", c);
  std::exit(3);
}

// Input lines: "frame ID LENGTH MASK DATA", as the driver stub prints them.
int Receive() {
  char id[9], length[9], data[129];
  unsigned mask;
  // One byte in front puts the payload at an odd address.
  alignas(8) static uint8_t storage[1 + 64];
  while (std::scanf(" frame %8s %8s %u %128s", id, length, &mask, data) == 4) {
    uint8_t* payload = storage + 1;
    for (int i = 0; i < 64; ++i) {
      payload[i] = static_cast<uint8_t>(HexDigit(data[2 * i]) * 16 + HexDigit(data[2 * i + 1]));
    }
    dispatch_message(static_cast<uint32_t>(std::strtoul(id, nullptr, 16)), payload);
  }
  return std::feof(stdin) ? 0 : 4;
}

}  // namespace

int main(int argc, char** argv) {
  const char* mode = argc > 1 ? argv[1] : "";
  auto is = [mode](const char* m) { return std::strcmp(mode, m) == 0; };
  if ((is("send") || is("nofree")) && argc == 3) {
    uint8_t id = static_cast<uint8_t>(std::atoi(argv[2]));
    std::printf("node %d", my_node_id());
    init_tavrel(id);
    std::printf(" %d", my_node_id());
    init_tavrel(static_cast<uint8_t>(id + 1));
    std::printf(" %d\n", my_node_id());
    fd_can_stub_no_free_frame = is("nofree");
    harness_send_all();
    return 0;
  }
  if (is("recv") && argc == 2) {
    return Receive();
  }
  if (is("route")) {
    for (int i = 2; i < argc; ++i) {
      uint32_t id = static_cast<uint32_t>(std::strtoul(argv[i], nullptr, 0));
      std::printf("route %s %u\n", argv[i], static_cast<unsigned>(tavrel_get_routing_target(id)));
    }
    return 0;
  }
  std::fprintf(stderr, "usage: node send ID | nofree ID | recv | route ID...\n");
  return 2;
}
