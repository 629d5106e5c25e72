/*
 * Copies frames into an image of its own and paints from that image.
 */
#include "ui/widgets/ImageView.h"

#include <QPaintEvent>
#include <QPainter>
#include <cstdint>

#include "render/PixelCanvas.h"

namespace quelvar {

ImageView::ImageView(QWidget* parent) : QWidget(parent) {
  setFocusPolicy(Qt::NoFocus);
  // Qt then skips erasing the background, so paintEvent has to cover the whole exposed area, also
  // before the first frame.
  setAttribute(Qt::WA_OpaquePaintEvent);
}

void ImageView::Draw(const PixelCanvas& frame) {
  // The size is taken once, at the first Draw; resizing the widget later does not change the
  // picture.
  if (picture_.isNull()) {
    // 32-bit pixels as the frame has them, rows without padding.
    picture_ = QImage(width(), height(), QImage::Format_RGB32);
    picture_.fill(Qt::white);
  }
  CopyPicture(frame, reinterpret_cast<std::uint32_t*>(picture_.bits()), picture_.width(),
              picture_.height());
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
