// Quelvar: a head-on collision of two balls on a track between two walls.
#include <QApplication>
#include <QIcon>

#include "Fonts.h"
#include "Unit1.h"

int main(int argc, char* argv[]) {
  // The windows are laid out in pixels at 96 dots per inch and never scaled.
  qputenv("QT_ENABLE_HIGHDPI_SCALING", "0");
  qputenv("QT_FONT_DPI", "96");
  QApplication application(argc, argv);
  QApplication::setApplicationName(QStringLiteral("Quelvar"));
  QApplication::setDesktopFileName(QStringLiteral("quelvar"));
  QIcon icon;
  for (int size : {16, 32, 48}) icon.addFile(QStringLiteral(":/icons/quelvar-%1.png").arg(size));
  QApplication::setWindowIcon(icon);
  InstallFontSubstitutions();

  TForm1 Form1;  // shows itself with the first frame as it is created
  return QApplication::exec();
}
