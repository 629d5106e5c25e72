#pragma once

#include <QImage>
#include <QWidget>

namespace quelvar {

// Shows a picture of its own, the size of the widget, unscaled. The picture
// is created white when the first frame is drawn into it and keeps the last
// frame until the next one.
class ImageView : public QWidget {
  Q_OBJECT

 public:
  explicit ImageView(QWidget* parent = nullptr);

  // Copies `frame` into the picture at (0, 0), clipped to it, and schedules
  // a repaint.
  void Draw(const QImage& frame);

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
