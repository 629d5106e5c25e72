// The heap reservation made at start-up: the reserved heap is resident at
// once, and later allocations, large pictures included, are served from it
// instead of faulting in pages of their own.
#include <QtTest>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#if defined(__GLIBC__)
#include <sys/mman.h>
#include <unistd.h>
#endif

#include "HeapReserve.h"

namespace {

double ResidentMiB() {
  long pages = 0, resident = 0;
  if (FILE* f = std::fopen("/proc/self/statm", "r")) {
    if (std::fscanf(f, "%ld %ld", &pages, &resident) != 2) resident = 0;
    std::fclose(f);
  }
  return resident * static_cast<double>(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

// Whether this kernel can populate memory on request (Linux 5.14 and later).
bool KernelPopulates() {
#if defined(MADV_POPULATE_WRITE)
  const long page = sysconf(_SC_PAGESIZE);
  void* probe = mmap(nullptr, page, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (probe == MAP_FAILED) return false;
  const bool populates = madvise(probe, page, MADV_POPULATE_WRITE) == 0;
  munmap(probe, page);
  return populates;
#else
  return false;
#endif
}

}  // namespace

class HeapReserveTest : public QObject {
  Q_OBJECT

 private slots:
  void reservedHeapIsResidentAndServesLaterAllocations();
};

void HeapReserveTest::reservedHeapIsResidentAndServesLaterAllocations() {
#if defined(__SANITIZE_ADDRESS__) || !defined(__GLIBC__)
  QSKIP("the reservation is left to the sanitizer's or the platform's allocator");
#else
  if (!KernelPopulates()) QSKIP("this kernel cannot populate memory on request");
  constexpr std::size_t kReserved = 3u << 20;
  const double before = ResidentMiB();
  ReserveHeap(kReserved);
  const double reserved = ResidentMiB();
  QVERIFY2(reserved - before >= 2.9, qPrintable(QString("grew by %1 MiB").arg(reserved - before)));

  // Pictures (here 620 x 200 at 4 bytes a pixel) come from the reserved
  // heap: writing five of them leaves the resident size where it was.
  constexpr std::size_t kPicture = 620 * 200 * 4;
  std::vector<void*> pictures;
  for (int i = 0; i < 5; ++i) {
    void* picture = std::malloc(kPicture);
    QVERIFY(picture != nullptr);
    std::memset(picture, 0x5a, kPicture);
    pictures.push_back(picture);
  }
  const double used = ResidentMiB();
  for (void* picture : pictures) std::free(picture);
  QVERIFY2(used - reserved < 0.25, qPrintable(QString("grew by %1 MiB").arg(used - reserved)));
#endif
}

QTEST_APPLESS_MAIN(HeapReserveTest)
#include "test_heap_reserve.moc"
