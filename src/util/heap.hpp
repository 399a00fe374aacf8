#pragma once
// Room on the heap for a run's records, asked for before they are built.
#include <cstddef>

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
