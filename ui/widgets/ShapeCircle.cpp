/*
 * Paints a centred disc and repaints when either colour changes.
 */
#include "ui/widgets/ShapeCircle.h"

#include <QPainter>
#include <algorithm>

namespace quelvar {

ShapeCircle::ShapeCircle(QWidget* parent) : QWidget(parent) {
  setFocusPolicy(Qt::NoFocus);
}

void ShapeCircle::setBrushColor(const QColor& color) {
  brush_ = color;
  update();
}

void ShapeCircle::setPenColor(const QColor& color) {
  pen_ = color;
  update();
}

void ShapeCircle::paintEvent(QPaintEvent*) {
  const int diameter = std::min(width(), height());
  // A widget of 21 by 15 gives diameter 15 and a box at (3, 0); the ellipse is then drawn 14 wide,
  // as the pen adds the last pixel.
  const QRect box((width() - diameter) / 2, (height() - diameter) / 2, diameter, diameter);
  QPainter painter(this);
  painter.setPen(QPen(pen_, 1));
  painter.setBrush(brush_);
  painter.drawEllipse(box.adjusted(0, 0, -1, -1));  // a 1-pixel outline inside the box
}

}  // namespace quelvar
