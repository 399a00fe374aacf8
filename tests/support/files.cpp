/*
 * Reads and writes whole files in binary mode and owns a temporary directory for the life of an
 * object; failures throw, except during cleanup.
 */
#include "support/files.hpp"

#include <stdlib.h>

#include <fstream>
#include <sstream>
#include <stdexcept>
#include <system_error>

namespace tavrel::testing {

std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    throw std::runtime_error("cannot read " + path.string());
  }
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

void WriteFile(const fs::path& path, const std::string& text) {
  // A bare file name has an empty parent path, which is no directory to create.
  if (path.has_parent_path()) {
    fs::create_directories(path.parent_path());
  }
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << text;
  // Flushing here brings write errors to light; the stream's destructor would swallow them.
  if (!out.flush()) {
    throw std::runtime_error("cannot write " + path.string());
  }
}

TempDir::TempDir() {
  // mkdtemp replaces the six X characters in place, so it needs a writable string.
  std::string pattern = (fs::temp_directory_path() / "tavrel-test-XXXXXX").string();
  if (::mkdtemp(pattern.data()) == nullptr) {
    throw std::runtime_error("mkdtemp failed");
  }
  path_ = pattern;
}

TempDir::~TempDir() {
  // Taking the error code keeps remove_all from throwing filesystem errors out of the destructor.
  std::error_code ignored;
  fs::remove_all(path_, ignored);
}

}  // namespace tavrel::testing
