/*
 * Centres a window at construction, then filters its events to centre it again once its frame has
 * a size.
 */
#include "ui/ScreenCentring.h"

#include <QEvent>
#include <QScreen>
#include <QWidget>

namespace quelvar {

ScreenCentring::ScreenCentring(QWidget* window) : QObject(window), window_(window) {
  Centre(window);
  window->installEventFilter(this);
}

void ScreenCentring::Centre(QWidget* window) {
  const QRect available = window->screen()->availableGeometry();
  const QSize outer = window->frameGeometry().size();
  // For example, 1000 available pixels from 0 and a 400-pixel frame give a left edge of 300.
  window->move(available.left() + (available.width() - outer.width()) / 2,
               available.top() + (available.height() - outer.height()) / 2);
}

bool ScreenCentring::eventFilter(QObject* watched, QEvent* event) {
  const bool showOrMove = event->type() == QEvent::Show || event->type() == QEvent::Move;
  if (watched == window_ && showOrMove && !centredOnFrame_ && window_->isVisible() &&
      window_->frameGeometry().size() != window_->size()) {
    // Set before moving, because the move can send another Move event through this filter.
    centredOnFrame_ = true;
    Centre(window_);
  }
  return QObject::eventFilter(watched, event);
}

}  // namespace quelvar
