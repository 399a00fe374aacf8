#include "util/heap.hpp"

#include <gtest/gtest.h>

#include <cstddef>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#if defined(__GLIBC__)
#include <unistd.h>
#endif

namespace tavrel::util {
namespace {

// The kB of every mapping the kernel marks as advised for huge pages, and
// how many of them are resident.
struct Advised {
  std::size_t kib = 0;
  std::size_t residentKiB = 0;
};
Advised AdvisedMappings() {
  std::ifstream smaps("/proc/self/smaps");
  Advised total;
  std::size_t size = 0, rss = 0;
  for (std::string line; std::getline(smaps, line);) {
    if (line.rfind("Size:", 0) == 0) std::istringstream(line.substr(5)) >> size;
    if (line.rfind("Rss:", 0) == 0) std::istringstream(line.substr(4)) >> rss;
    if (line.rfind("VmFlags:", 0) == 0 && line.find(" hg") != std::string::npos) {
      total.kib += size;
      total.residentKiB += rss;
    }
  }
  return total;
}

// A small input (the example, a unit's definitions) claims nothing.
TEST(ReserveHeap, SmallSizesLeaveTheHeapAlone) {
#if defined(TAVREL_FOREIGN_HEAP) || !defined(__GLIBC__)
  GTEST_SKIP() << "the heap is not glibc's here";
#else
  void* end = sbrk(0);
  ReserveHeap(0);
  ReserveHeap(std::size_t{1} << 20);
  EXPECT_EQ(sbrk(0), end);
#endif
}

TEST(ReserveHeap, AdvisesTheRoomAndAllocationsStillWork) {
#if defined(TAVREL_FOREIGN_HEAP) || !defined(__GLIBC__)
  GTEST_SKIP() << "the heap is not glibc's here";
#else
  if (!std::ifstream("/sys/kernel/mm/transparent_hugepage/enabled")) GTEST_SKIP() << "no huge pages here";
  const Advised before = AdvisedMappings();
  ReserveHeap(std::size_t{64} << 20);
  const Advised after = AdvisedMappings();
  EXPECT_GE(after.kib - before.kib, std::size_t{48} << 10);
  // Nothing in the advised room was written before the advice: a single
  // 4 KiB page touched there would leave its 2 MiB to small pages.
  EXPECT_EQ(after.residentKiB, before.residentKiB);

  // Small and large blocks from the advised room hold what is written.
  std::vector<std::unique_ptr<std::string>> names;
  for (int i = 0; i < 100000; ++i) names.push_back(std::make_unique<std::string>(40, static_cast<char>('a' + i % 26)));
  std::vector<char> big(std::size_t{20} << 20, 'x');
  for (int i = 0; i < 100000; ++i) ASSERT_EQ((*names[i])[39], static_cast<char>('a' + i % 26));
  EXPECT_EQ(big.back(), 'x');
  ReserveHeap(std::size_t{64} << 20);  // again: harmless
#endif
}

}  // namespace
}  // namespace tavrel::util
