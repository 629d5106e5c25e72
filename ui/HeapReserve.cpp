#include "HeapReserve.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>

#if defined(__GLIBC__)
#include <malloc.h>
#include <sys/mman.h>
#include <unistd.h>
#endif

void ReserveHeap(std::size_t bytes) {
#if defined(__GLIBC__) && defined(MADV_POPULATE_WRITE) && !defined(__SANITIZE_ADDRESS__)
  // Blocks from this size up are mapped apart from the heap.
  constexpr std::size_t kOwnMapping = std::size_t{4} << 20;
  mallopt(M_MMAP_THRESHOLD, static_cast<int>(kOwnMapping));
  mallopt(M_TRIM_THRESHOLD, static_cast<int>(2 * kOwnMapping));
  bytes = std::min(bytes, kOwnMapping - (std::size_t{64} << 10));
  void* block = std::malloc(bytes);
  if (block == nullptr) return;
  const auto page = static_cast<std::uintptr_t>(sysconf(_SC_PAGESIZE));
  const auto begin = (reinterpret_cast<std::uintptr_t>(block) + page - 1) & ~(page - 1);
  const auto end = (reinterpret_cast<std::uintptr_t>(block) + bytes) & ~(page - 1);
  // Populating writes nothing; kernels before 5.14 refuse it and the heap
  // then grows page by page as before.
  if (end > begin) madvise(reinterpret_cast<void*>(begin), end - begin, MADV_POPULATE_WRITE);
  // Freed at the top of the heap, the block is where the next allocations
  // come from.
  std::free(block);
#else
  (void)bytes;
#endif
}
