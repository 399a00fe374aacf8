#pragma once
// Room on the heap for a run's records, asked for before they are built.
#include <cstddef>

// Whether a sanitizer's allocator stands in for glibc's heap (GCC says
// so with a macro, clang through __has_feature).
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
#define TAVREL_FOREIGN_HEAP 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer) || __has_feature(memory_sanitizer)
#define TAVREL_FOREIGN_HEAP 1
#endif
#endif

namespace tavrel::util {

// Prepares the heap for about `bytes` of small allocations: the room is
// taken from the kernel at once and, where the kernel offers transparent
// huge pages on request, in 2 MiB pages, so that building a large schema
// does not stop at the first touch of every 4 KiB page. Only an address
// range is taken: pages become resident when used, as before. Does
// nothing for small sizes, under a sanitizer's allocator, or off glibc.
void ReserveHeap(std::size_t bytes);

// The same for a run over an input of `inputBytes`: a schema and the
// generators' work take up to about 7 times their input.
inline void ReserveHeapForInput(std::size_t inputBytes) { ReserveHeap(8 * inputBytes); }

}  // namespace tavrel::util
