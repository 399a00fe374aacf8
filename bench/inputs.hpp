#pragma once
// Large definition texts for the benchmarks.
#include <cstdint>
#include <cstdio>
#include <string>

namespace tavrel::bench {

// n messages of three fields each, with distinct names and identifiers,
// some sourced, some with route tags.
inline std::string ManyMessages(int64_t n) {
  std::string text = "struct P {\n  x int16\n  y int16\n}\n\nenum Mode uint8 {\n  Idle 0\n  Run 1\n}\n\n";
  for (int64_t i = 0; i < n; ++i) {
    const bool sourced = i % 4 == 0;
    char id[32];
    std::snprintf(id, sizeof id, sourced ? "0x%llxs" : "0x%llx", static_cast<unsigned long long>(i * 16 + 8));
    text += "message M" + std::to_string(i) + " " + id + " {\n  a uint32\n  p struct P\n  m enum Mode\n}";
    text += sourced ? "\n" : (i % 3 == 0 ? " LEFT\n" : "\n");
  }
  return text;
}

// One message with n single-byte fields (refused by the size check once n
// exceeds 64, after the whole input was parsed).
inline std::string WideMessage(int64_t n) {
  std::string text = "message Wide 0x100 {\n";
  for (int64_t i = 0; i < n; ++i) text += "  f" + std::to_string(i) + " uint8\n";
  return text + "}\n";
}

}  // namespace tavrel::bench
