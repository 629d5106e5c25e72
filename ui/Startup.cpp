#include "Startup.h"

#include <QApplication>
#include <cstddef>
#include <QFont>
#include <QIcon>

#if QUELVAR_HAVE_FONTCONFIG
#include <fontconfig/fontconfig.h>
#endif

#include "Accessibility.h"
#include "Fonts.h"
#include "HeapReserve.h"

void PrepareEnvironment() {
  // The windows are laid out in pixels at 96 dots per inch and never scaled.
  qputenv("QT_ENABLE_HIGHDPI_SCALING", "0");
  qputenv("QT_FONT_DPI", "96");
}

void ConfigureApplication(QApplication& application) {
  application.setApplicationName(QStringLiteral("Quelvar"));
  QApplication::setDesktopFileName(QStringLiteral("org.quelvar.Quelvar"));
  QIcon icon;
  for (int size : {16, 32, 48}) icon.addFile(QStringLiteral(":/icons/quelvar-%1.png").arg(size));
  QApplication::setWindowIcon(icon);
  InstallFontSubstitutions();
  InstallAccessibleInterfaces();
  // The windows' own font, "MS Sans Serif" at 11 pixels, for every widget
  // from the start: a widget created with another font and changed later
  // would load that font too.
  QFont font(DesktopFamily(QStringLiteral("MS Sans Serif")));
  font.setPixelSize(11);
  // Latin text is set glyph after glyph at its advances, unkerned, as on
  // the desktop the windows were designed for: the widths match the design,
  // and no text needs shaping.
  font.setStyleStrategy(QFont::PreferNoShaping);
  font.setKerning(false);
  QApplication::setFont(font);
}

namespace {

// What the heap holds when the first window shows its first frame: its
// controls, fonts and glyphs, and the frame's and the view's pictures.
constexpr std::size_t kFirstWindowHeap = std::size_t{5} << 19;  // 2.5 MiB

}  // namespace

StartupWarmUp::StartupWarmUp() {
  ReserveHeap(kFirstWindowHeap);
#if QUELVAR_HAVE_FONTCONFIG
  thread_ = std::thread([] { FcInit(); });
#endif
}

StartupWarmUp::~StartupWarmUp() { Wait(); }

void StartupWarmUp::Wait() {
  if (thread_.joinable()) thread_.join();
}
