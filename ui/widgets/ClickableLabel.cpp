/*
 * Emits clicked() for a left-button release inside the label, after QLabel's own handling;
 * dragging off before releasing cancels it.
 */
#include "ui/widgets/ClickableLabel.h"

#include <QMouseEvent>

namespace quelvar {

ClickableLabel::ClickableLabel(QWidget* parent) : QLabel(parent) {}

void ClickableLabel::mouseReleaseEvent(QMouseEvent* event) {
  QLabel::mouseReleaseEvent(event);
  if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
    emit clicked();
}

}  // namespace quelvar
