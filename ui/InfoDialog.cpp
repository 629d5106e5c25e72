/*
 * Fixes the dialog's size and place and decides which keys close it. FinishLayout also installs
 * the filter through which eventFilter sees the text field's keys before the field does.
 */
#include "ui/InfoDialog.h"

#include <QKeyEvent>
#include <QPushButton>

#include "ui/Fonts.h"
#include "ui/ScreenCentring.h"

namespace quelvar {

InfoDialog::InfoDialog(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowCloseButtonHint) {}

void InfoDialog::FinishLayout(QPushButton* ok, QWidget* text) {
  ApplyDesignFonts(this);
  setFixedSize(size());
  // Centring measures the window, so the fonts and the size have to be settled first.
  new ScreenCentring(this);
  text_ = text;
  text->installEventFilter(this);
  ok->setDefault(true);
  ok->setFocus();
  connect(ok, &QPushButton::clicked, this, &QDialog::accept);
}

void InfoDialog::keyPressEvent(QKeyEvent* event) {
  // QDialog would reject on a plain Escape.
  if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
    event->accept();
    return;
  }
  QDialog::keyPressEvent(event);
}

bool InfoDialog::eventFilter(QObject* watched, QEvent* event) {
  if (watched == text_ && event->type() == QEvent::KeyPress) {
    const int key = static_cast<QKeyEvent*>(event)->key();
    // Left unhandled by the field, Enter would travel up to the dialog and press OK.
    if (key == Qt::Key_Return || key == Qt::Key_Enter) return true;
  }
  return QDialog::eventFilter(watched, event);
}

}  // namespace quelvar
