#include "ui/Application.h"

#include <QApplication>
#include <QFont>
#include <QIcon>

#include "ui/Accessibility.h"
#include "ui/fonts/FontFamilies.h"

namespace quelvar {

void PrepareEnvironment() {
  qputenv("QT_ENABLE_HIGHDPI_SCALING", "0");
  qputenv("QT_FONT_DPI", "96");
}

void ConfigureApplication(QApplication& application) {
  application.setApplicationName(QStringLiteral("Quelvar"));
  QApplication::setDesktopFileName(QStringLiteral("org.quelvar.Quelvar"));
  QIcon icon;
  for (int size : {16, 32, 48})
    icon.addFile(QStringLiteral(":/icons/quelvar-%1.png").arg(size), QSize(size, size));
  QApplication::setWindowIcon(icon);
  InstallFontSubstitutions();
  InstallAccessibleInterfaces();
  // The windows' own font, for every widget from the start: a widget created
  // with another font and changed later would load that font too.
  QFont font(DesktopFamily(QStringLiteral("MS Sans Serif")));
  font.setPixelSize(11);
  // Latin text is set glyph after glyph at its advances, unkerned, as on
  // the desktop the windows were designed for: the widths match the design,
  // and no text needs shaping.
  font.setStyleStrategy(QFont::PreferNoShaping);
  font.setKerning(false);
  QApplication::setFont(font);
}

}  // namespace quelvar
