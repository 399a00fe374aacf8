#pragma once
// What the fuzz targets that run tavrel's commands on files share: a
// failed invariant as a crash libFuzzer keeps, and one scratch directory
// per process for the files the input becomes.
#include <stdlib.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

namespace tavrel::fuzz {

inline void Require(bool condition) {
  if (!condition) {
    std::abort();  // libFuzzer keeps the input that got here
  }
}

inline const std::filesystem::path& Scratch() {
  static const std::filesystem::path dir = [] {
    std::string pattern = (std::filesystem::temp_directory_path() / "tavrel-fuzz-XXXXXX").string();
    Require(mkdtemp(pattern.data()) != nullptr);
    return std::filesystem::path(pattern);
  }();
  return dir;
}

inline void WriteFile(const std::filesystem::path& path, std::string_view text) {
  std::ofstream(path, std::ios::binary | std::ios::trunc).write(text.data(), static_cast<std::streamsize>(text.size()));
}

}  // namespace tavrel::fuzz
