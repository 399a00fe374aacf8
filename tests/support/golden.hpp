#pragma once
// Whole outputs byte for byte against files reviewed by eye. After a
// deliberate change, run the tests with TAVREL_UPDATE_GOLDEN=1: each
// check rewrites its file instead and fails, so that the diff gets
// reviewed before it is committed.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "support/files.hpp"

namespace tavrel::testing {

inline constexpr const char* kUpdateGolden = "TAVREL_UPDATE_GOLDEN";

inline void CheckGolden(const std::string& actual, const std::filesystem::path& file) {
  if (std::getenv(kUpdateGolden) != nullptr) {
    WriteFile(file, actual);
    ADD_FAILURE() << "rewrote " << file << ": review it";
    return;
  }
  EXPECT_EQ(actual, ReadFile(file)) << file.filename().string();
}

}  // namespace tavrel::testing
