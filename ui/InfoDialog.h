#pragma once

#include <QDialog>

class QPushButton;

namespace quelvar {

// What the Contents and About windows share: a fixed size, a title bar with
// the system menu and close button only, a place in the centre of the
// screen, and their keys. OK (the default button, which has the focus
// first) and Enter outside the text close with Accepted; the close button
// closes with Rejected; Escape does nothing; Enter in the text stays there.
class InfoDialog : public QDialog {
  Q_OBJECT

 public:
  explicit InfoDialog(QWidget* parent);

 protected:
  // Call once the layout is set up. `text` is the window's text field.
  void FinishLayout(QPushButton* ok, QWidget* text);

  void keyPressEvent(QKeyEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QWidget* text_ = nullptr;
};

}  // namespace quelvar
