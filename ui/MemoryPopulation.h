#pragma once

#include <cstddef>

namespace quelvar {

// Memory that the program is about to write, made present in one go.
//
// The first write to each new page of memory is a page fault of its own;
// on virtual machines one costs up to about 15 microseconds. Populating a
// range in one call costs a small part of that per page. Both functions do
// nothing where the C library or the kernel (before Linux 5.14) cannot do
// this, and under AddressSanitizer.

// Makes the whole pages within [address, address + bytes) present and
// writable. Their contents are left as they are.
void PopulatePages(void* address, std::size_t bytes);

// Makes `bytes` of heap (at most 4 MiB, less is reserved beyond that)
// present, for the allocations that follow. Allocations below 4 MiB,
// large pictures included, then stay on the heap, and the heap keeps up to
// 8 MiB of free memory instead of returning it. Call it once, first thing
// in the program, with about what the first window needs: more only adds
// resident memory.
void ReserveHeap(std::size_t bytes);

}  // namespace quelvar
