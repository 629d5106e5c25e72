#pragma once

#include <cstddef>

// Makes `bytes` of heap (at most 4 MiB, less is reserved beyond that) present
// at once, for the allocations that follow.
//
// A program touches each new page of its heap for the first time as it
// grows, and each such first touch is a page fault of its own; on virtual
// machines one costs up to about 15 microseconds. Populating the pages in
// one call costs a small part of that per page. To let large pictures use
// the reserved heap too, allocations below 4 MiB stay on the heap, and the
// heap keeps up to 8 MiB of free memory instead of returning it.
//
// Call it once, first thing in the program, with about what the first
// window needs: more only adds resident memory. Does nothing where the C
// library or the kernel cannot do this, and under AddressSanitizer.
void ReserveHeap(std::size_t bytes);
