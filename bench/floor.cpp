// The I/O floor of a whole run, in one process like the tool: read the
// input whole into memory, then copy each reference output to its
// destination through a 64 KiB buffer (the tool's write block size).
//   tavrel_floor INPUT SRC DST [SRC DST]...
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

bool WriteAll(int fd, const char* data, ssize_t n) {
  while (n > 0) {
    ssize_t w = ::write(fd, data, static_cast<size_t>(n));
    if (w <= 0) return false;
    data += w;
    n -= w;
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2 || argc % 2 != 0) {
    std::fprintf(stderr, "usage: tavrel_floor INPUT SRC DST [SRC DST]...\n");
    return 2;
  }
  std::vector<char> block(1 << 16);
  std::string input;
  int in = ::open(argv[1], O_RDONLY);
  if (in < 0) return 1;
  for (ssize_t n; (n = ::read(in, block.data(), block.size())) > 0;) input.append(block.data(), static_cast<size_t>(n));
  ::close(in);
  for (int i = 2; i < argc; i += 2) {
    int src = ::open(argv[i], O_RDONLY);
    int dst = ::open(argv[i + 1], O_WRONLY | O_CREAT | O_TRUNC, 0666);
    if (src < 0 || dst < 0) return 1;
    for (ssize_t n; (n = ::read(src, block.data(), block.size())) > 0;) {
      if (!WriteAll(dst, block.data(), n)) return 1;
    }
    ::close(src);
    if (::close(dst) != 0) return 1;
  }
  return input.empty() ? 1 : 0;
}
