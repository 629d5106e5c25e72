#include "ui/widgets/ImageView.h"

#include <QPaintEvent>
#include <QPainter>

#include "ui/QImageCanvas.h"

namespace quelvar {

ImageView::ImageView(QWidget* parent) : QWidget(parent) {
  setFocusPolicy(Qt::NoFocus);
  setAttribute(Qt::WA_OpaquePaintEvent);
}

void ImageView::Draw(const QImage& frame) {
  if (picture_.isNull()) picture_ = NewViewPicture(width(), height());
  CopyFrameInto(frame, picture_);
  ++framesDrawn_;
  update();
}

void ImageView::paintEvent(QPaintEvent* event) {
  QPainter painter(this);
  if (picture_.isNull()) {
    painter.fillRect(event->rect(), palette().window());
    return;
  }
  painter.drawImage(event->rect().topLeft(), picture_, event->rect());
}

}  // namespace quelvar
