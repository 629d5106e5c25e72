#pragma once

#include <QImage>
#include <QWidget>

namespace quelvar {

class PixelCanvas;

// Shows a picture of its own, the size of the widget, unscaled. The picture
// is created white when the first frame is drawn into it and keeps the last
// frame until the next one.
class ImageView : public QWidget {
  Q_OBJECT

 public:
  explicit ImageView(QWidget* parent = nullptr);

  // Copies `frame` into the picture at (0, 0), clipped to it, and schedules
  // a repaint. This copy is the only one a frame's pixels make on their way
  // to the screen: the picture is what the view paints.
  void Draw(const PixelCanvas& frame);

  const QImage& picture() const { return picture_; }
  // How many frames have been drawn into the view since it was created.
  int framesDrawn() const { return framesDrawn_; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QImage picture_;
  int framesDrawn_ = 0;
};

}  // namespace quelvar
