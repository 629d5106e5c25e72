// Memory made present in one go: pages populated with their contents kept,
// the heap reserved at start-up serving later allocations, and a window's
// backing store present before its first paint.
#include <QtTest>

#include <QApplication>
#include <QBackingStore>
#include <QWidget>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#if defined(__GLIBC__)
#include <sys/mman.h>
#include <unistd.h>
#endif

#include "ui/MemoryPopulation.h"
#include "ui/WindowSurface.h"

using namespace quelvar;

namespace {

#if defined(__SANITIZE_ADDRESS__) || !defined(__GLIBC__)
constexpr bool kPopulates = false;
#else
constexpr bool kPopulates = true;
#endif

long PageSize() { return sysconf(_SC_PAGESIZE); }

double ResidentMiB() {
  long pages = 0, resident = 0;
  if (FILE* f = std::fopen("/proc/self/statm", "r")) {
    if (std::fscanf(f, "%ld %ld", &pages, &resident) != 2) resident = 0;
    std::fclose(f);
  }
  return resident * static_cast<double>(PageSize()) / (1024.0 * 1024.0);
}

// Whether this kernel can populate memory on request (Linux 5.14 and later).
bool KernelPopulates() {
#if defined(MADV_POPULATE_WRITE)
  void* probe = mmap(nullptr, PageSize(), PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (probe == MAP_FAILED) return false;
  const bool populates = madvise(probe, PageSize(), MADV_POPULATE_WRITE) == 0;
  munmap(probe, PageSize());
  return populates;
#else
  return false;
#endif
}

// How many of the whole pages within [address, address + bytes) are present.
int PresentPages(const void* address, std::size_t bytes, int* wholePages) {
  const auto page = static_cast<std::uintptr_t>(PageSize());
  const auto first = reinterpret_cast<std::uintptr_t>(address);
  const auto begin = (first + page - 1) & ~(page - 1);
  const auto end = (first + bytes) & ~(page - 1);
  std::vector<unsigned char> present((end - begin) / page);
  *wholePages = static_cast<int>(present.size());
  if (mincore(reinterpret_cast<void*>(begin), end - begin, present.data()) != 0) return -1;
  int count = 0;
  for (unsigned char p : present) count += p & 1;
  return count;
}

}  // namespace

class MemoryPopulationTest : public QObject {
  Q_OBJECT

 private slots:
  void init();
  void pagesBecomePresentWithTheirContents();
  void windowSurfaceIsPresentBeforeTheFirstPaint();
  // Last: it changes how the process's heap serves large blocks.
  void reservedHeapIsResidentAndServesLaterAllocations();
};

void MemoryPopulationTest::init() {
  if (!kPopulates) QSKIP("left to the sanitizer's or the platform's allocator");
  if (!KernelPopulates()) QSKIP("this kernel cannot populate memory on request");
}

void MemoryPopulationTest::pagesBecomePresentWithTheirContents() {
  const std::size_t bytes = 64 * static_cast<std::size_t>(PageSize());
  auto* memory = static_cast<unsigned char*>(
      mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0));
  QVERIFY(memory != MAP_FAILED);
  std::memcpy(memory + 5, "frame", 5);  // the first page only
  int whole = 0;
  int present = PresentPages(memory, bytes, &whole);
  QCOMPARE(present, 1);
  // A range that starts and ends inside pages populates the whole pages
  // between: all but the first and the last.
  PopulatePages(memory + 1, bytes - 2);
  present = PresentPages(memory, bytes, &whole);
  QCOMPARE(present, 63);
  QVERIFY(std::memcmp(memory + 5, "frame", 5) == 0);
  QCOMPARE(memory[bytes / 2], static_cast<unsigned char>(0));
  munmap(memory, bytes);
}

void MemoryPopulationTest::windowSurfaceIsPresentBeforeTheFirstPaint() {
  QWidget window;
  window.setFixedSize(615, 419);
  window.show();
  PrepareWindowSurface(&window);
  QBackingStore* store = window.backingStore();
  QVERIFY(store != nullptr);
  QCOMPARE(store->size(), window.size());
  QPaintDevice* device = store->paintDevice();
  QVERIFY(device != nullptr);
  QCOMPARE(device->devType(), int(QInternal::Image));
  const auto* picture = static_cast<QImage*>(device);
  QCOMPARE(picture->size(), window.size());
  int whole = 0;
  const int present = PresentPages(picture->constBits(), picture->sizeInBytes(), &whole);
  QCOMPARE(present, whole);
}

void MemoryPopulationTest::reservedHeapIsResidentAndServesLaterAllocations() {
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
}

QTEST_MAIN(MemoryPopulationTest)
#include "test_memory_population.moc"
