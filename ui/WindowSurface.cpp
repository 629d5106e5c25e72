/*
 * Sizes a window's backing store and touches its pixels ahead of the first paint.
 */
#include "ui/WindowSurface.h"

#include <QBackingStore>
#include <QImage>
#include <QWidget>

#include "ui/MemoryPopulation.h"

namespace quelvar {

void PrepareWindowSurface(QWidget* window) {
  QBackingStore* store = window->backingStore();
  if (store == nullptr) return;
  store->resize(window->size());
  QPaintDevice* device = store->paintDevice();
  // The cast below is valid for a QImage alone, so other paint devices leave here.
  if (device == nullptr || device->devType() != QInternal::Image) return;
  auto* picture = static_cast<QImage*>(device);
  PopulatePages(picture->bits(), static_cast<std::size_t>(picture->sizeInBytes()));
}

}  // namespace quelvar
