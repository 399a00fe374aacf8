#include "util/heap.hpp"

#if defined(__GLIBC__) && defined(__linux__)
#include <malloc.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#endif

namespace tavrel::util {

#if defined(__GLIBC__) && defined(__linux__) && !defined(TAVREL_FOREIGN_HEAP) && __GLIBC_PREREQ(2, 33)

namespace {
// The block held over the heap's head (see below). Volatile: a compiler
// may drop an allocation whose address is never read.
void* volatile heldHead = nullptr;
}  // namespace

void ReserveHeap(std::size_t bytes) {
  constexpr std::size_t kHuge = std::size_t{2} << 20;
  // At most 1 GiB: where the kernel counts address space against a
  // commit limit, a larger claim could refuse memory to other programs.
  constexpr std::size_t kMost = std::size_t{1} << 30;
  // More than a block's bookkeeping, and past the thread cache's sizes, so
  // that a freed block of this size joins the heap's top at once.
  constexpr std::size_t kSmallest = 4096;
  constexpr std::size_t kHeader = 64;
  static bool reserved = false;
  if (reserved || bytes < 4 * kHuge) return;
  if (bytes > kMost) bytes = kMost;
  reserved = true;
  // Keep allocations up to 32 MiB (glibc's largest threshold) on the heap,
  // and freed room on it, so that they land in the advised range.
  mallopt(M_MMAP_THRESHOLD, 32 << 20);
  mallopt(M_TRIM_THRESHOLD, 1 << 30);

  // A 2 MiB page can only back a range of which no 4 KiB page was touched
  // before the advice: malloc's bookkeeping written inside it would leave
  // the whole 2 MiB to small pages (and a page fault each). So the heap is
  // grown in one step that writes nothing in the new room: a block just
  // larger than the free room at the heap's top makes malloc extend the
  // heap by the block and a top pad of `bytes` (and the two 2 MiB pages
  // its ends may lose to alignment), writing only at the old top. The
  // block goes back to the top at once.
  const std::size_t top = mallinfo2().keepcost;
  mallopt(M_TOP_PAD, static_cast<int>(bytes + 2 * kHuge));
  auto* block = static_cast<char*>(std::malloc(top + kSmallest));
  mallopt(M_TOP_PAD, 128 << 10);  // glibc's default
  if (block == nullptr) return;
  const auto from = reinterpret_cast<std::uintptr_t>(block);
  const auto written = from + top + kSmallest + kHeader;
  const auto end = reinterpret_cast<std::uintptr_t>(sbrk(0)) & ~(kHuge - 1);
  std::free(block);
  const auto start = (written + kHuge - 1) & ~(kHuge - 1);
  if (end <= start) return;
  madvise(reinterpret_cast<void*>(start), end - start, MADV_HUGEPAGE);
  // The freed room starts at the old top, below the first 2 MiB page:
  // what came next there (the input, first) took small pages. A block
  // over that head, held for the whole run and never touched, moves what
  // comes next into 2 MiB pages.
  if (start - from > 2 * kHeader) heldHead = std::malloc(start - from - kHeader);
}

#else

void ReserveHeap(std::size_t) {}

#endif

}  // namespace tavrel::util
