#pragma once

class QWidget;

namespace quelvar {

// Gives a shown top-level `window` its backing store now, at its size, and
// makes the store's memory present (see MemoryPopulation.h), so that the
// first paint, which covers the whole window, does not fault in the
// store's pages one by one. Does nothing where the store is not a picture
// in memory.
void PrepareWindowSurface(QWidget* window);

}  // namespace quelvar
