#include "ui/MemoryPopulation.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>

#if defined(__GLIBC__)
#include <malloc.h>
#include <sys/mman.h>
#include <unistd.h>

namespace quelvar {
#endif

#if defined(__GLIBC__) && defined(MADV_POPULATE_WRITE) && !defined(__SANITIZE_ADDRESS__)
#define QUELVAR_CAN_POPULATE 1
#endif

void PopulatePages(void* address, std::size_t bytes) {
#if QUELVAR_CAN_POPULATE
  const auto page = static_cast<std::uintptr_t>(sysconf(_SC_PAGESIZE));
  const auto first = reinterpret_cast<std::uintptr_t>(address);
  const auto begin = (first + page - 1) & ~(page - 1);
  const auto end = (first + bytes) & ~(page - 1);
  // Kernels before 5.14 refuse this; the pages then come one by one.
  if (end > begin) madvise(reinterpret_cast<void*>(begin), end - begin, MADV_POPULATE_WRITE);
#else
  (void)address;
  (void)bytes;
#endif
}

void ReserveHeap(std::size_t bytes) {
#if QUELVAR_CAN_POPULATE
  // Blocks from this size up are mapped apart from the heap.
  constexpr std::size_t kOwnMapping = std::size_t{4} << 20;
  mallopt(M_MMAP_THRESHOLD, static_cast<int>(kOwnMapping));
  mallopt(M_TRIM_THRESHOLD, static_cast<int>(2 * kOwnMapping));
  bytes = std::min(bytes, kOwnMapping - (std::size_t{64} << 10));
  void* block = std::malloc(bytes);
  if (block == nullptr) return;
  PopulatePages(block, bytes);
  // Freed at the top of the heap, the block is where the next allocations
  // come from.
  std::free(block);
#else
  (void)bytes;
#endif
}

}  // namespace quelvar
