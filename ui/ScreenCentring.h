#pragma once

#include <QObject>

class QWidget;

namespace quelvar {

// Centres a top-level window in the available area of its screen, and once
// more when the window manager has put a frame around it, so that the
// frame, not only the inside, is centred. Make it when the window has its
// final size and has not been shown yet; the window owns it.
class ScreenCentring : public QObject {
 public:
  explicit ScreenCentring(QWidget* window);

  // Moves `window` so that its frame (as far as it is known) is centred.
  static void Centre(QWidget* window);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QWidget* window_;
  bool centredOnFrame_ = false;
};

}  // namespace quelvar
