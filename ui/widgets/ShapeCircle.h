#pragma once

#include <QColor>
#include <QWidget>

namespace quelvar {

// A disc as wide as the shorter side of the widget, centred in it, filled
// with the brush colour and outlined one pixel wide in the pen colour.
class ShapeCircle : public QWidget {
  Q_OBJECT

 public:
  explicit ShapeCircle(QWidget* parent = nullptr);

  void setBrushColor(const QColor& color);
  void setPenColor(const QColor& color);
  QColor brushColor() const { return brush_; }
  QColor penColor() const { return pen_; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QColor brush_ = Qt::white;
  QColor pen_ = Qt::black;
};

}  // namespace quelvar
