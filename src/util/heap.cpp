#include "util/heap.hpp"

#if defined(__GLIBC__) && defined(__linux__)
#include <malloc.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <vector>
#endif

namespace tavrel::util {

#if defined(__GLIBC__) && defined(__linux__) && !defined(TAVREL_FOREIGN_HEAP)

void ReserveHeap(std::size_t bytes) {
  constexpr std::size_t kHuge = std::size_t{2} << 20;
  constexpr std::size_t kChunk = std::size_t{16} << 20;
  // At most 1 GiB: where the kernel counts address space against a
  // commit limit, a larger claim could refuse memory to other programs.
  constexpr std::size_t kMost = std::size_t{1} << 30;
  if (bytes < 4 * kHuge) return;
  if (bytes > kMost) bytes = kMost;
  // Keep allocations up to 32 MiB (glibc's largest threshold) on the heap,
  // and freed room on it, so that they land in the advised range.
  mallopt(M_MMAP_THRESHOLD, 32 << 20);
  mallopt(M_TRIM_THRESHOLD, 1 << 30);
  auto* before = static_cast<char*>(sbrk(0));
  std::vector<void*> chunks;
  chunks.reserve(bytes / kChunk + 1);
  for (std::size_t got = 0; got < bytes; got += kChunk) {
    void* p = std::malloc(kChunk);
    if (p == nullptr) break;
    chunks.push_back(p);
  }
  auto* after = static_cast<char*>(sbrk(0));
  for (void* p : chunks) std::free(p);
  const auto start = (reinterpret_cast<std::uintptr_t>(before) + kHuge - 1) & ~(kHuge - 1);
  const auto end = reinterpret_cast<std::uintptr_t>(after) & ~(kHuge - 1);
  if (before == reinterpret_cast<char*>(-1) || end <= start) return;
  madvise(reinterpret_cast<void*>(start), end - start, MADV_HUGEPAGE);
}

#else

void ReserveHeap(std::size_t) {}

#endif

}  // namespace tavrel::util
