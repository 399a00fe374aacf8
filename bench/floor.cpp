// The I/O floor of a whole run, in one process like the tool: read the
// input whole into memory, then hand the kernel the outputs' bytes.
//   tavrel_floor INPUT SRC DST [SRC DST]...
//     copies each reference output SRC to DST through a 64 KiB buffer (the
//     tool's write block size): reading the outputs back is in the time.
//   tavrel_floor -memory INPUT DST BYTES [DST BYTES]...
//     writes BYTES bytes to each DST from memory in 64 KiB blocks: the least
//     a generator has to do with its outputs, and so the honest floor.
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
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
  const bool memory = argc > 1 && std::strcmp(argv[1], "-memory") == 0;
  if (memory) {
    --argc;
    ++argv;
  }
  if (argc < 2 || argc % 2 != 0) {
    std::fprintf(stderr, "usage: tavrel_floor [-memory] INPUT SRC DST [SRC DST]...\n");
    return 2;
  }
  std::vector<char> block(1 << 16);
  std::string input;
  int in = ::open(argv[1], O_RDONLY);
  if (in < 0) return 1;
  for (ssize_t n; (n = ::read(in, block.data(), block.size())) > 0;) input.append(block.data(), static_cast<size_t>(n));
  ::close(in);
  if (memory) {
    // Bytes that are not all alike, so no layer below can treat the file
    // as a run of one value.
    for (std::size_t i = 0; i < block.size(); ++i) block[i] = static_cast<char>('a' + i % 26);
    for (int i = 2; i < argc; i += 2) {
      int dst = ::open(argv[i], O_WRONLY | O_CREAT | O_TRUNC, 0666);
      if (dst < 0) return 1;
      for (long long left = std::atoll(argv[i + 1]); left > 0;) {
        const ssize_t n = static_cast<ssize_t>(std::min<long long>(left, static_cast<long long>(block.size())));
        if (!WriteAll(dst, block.data(), n)) return 1;
        left -= n;
      }
      if (::close(dst) != 0) return 1;
    }
    return input.empty() ? 1 : 0;
  }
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
