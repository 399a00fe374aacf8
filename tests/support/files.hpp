#pragma once
// Files for tests: whole-file reads and writes, byte for byte, and a
// temporary directory that goes when the test is done with it.
#include <filesystem>
#include <string>

namespace tavrel::testing {

namespace fs = std::filesystem;

// The file's bytes; throws when it cannot be read.
std::string ReadFile(const fs::path& path);

// Replaces the file with `text`, creating missing directories on the way;
// throws when it cannot be written.
void WriteFile(const fs::path& path, const std::string& text);

// A fresh empty directory under the system's temporary directory, removed
// with everything in it by the destructor.
class TempDir {
 public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  const fs::path& path() const { return path_; }
  fs::path operator/(const fs::path& name) const { return path_ / name; }

 private:
  fs::path path_;
};

}  // namespace tavrel::testing
