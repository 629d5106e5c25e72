#include "ui/Startup.h"

#include <QApplication>
#include <QFont>
#include <QIcon>
#include <QImageReader>
#include <QPixmap>
#include <QProxyStyle>
#include <cstddef>

#if QUELVAR_HAVE_FONTCONFIG
#include <fontconfig/fontconfig.h>
#endif

#include "ui/Accessibility.h"
#include "ui/Fonts.h"
#include "ui/MemoryPopulation.h"

namespace quelvar {

namespace {

// The desktop's style, except that the menu bar's overflow button (never
// shown: the window is wide enough for its menu) has no icon. The style's
// own icon is a file that Qt reads without naming its format, which makes
// it load every image format plugin first, at every start.
class DesktopStyle : public QProxyStyle {
 public:
  QIcon standardIcon(StandardPixmap icon, const QStyleOption* option,
                     const QWidget* widget) const override {
    if (icon == SP_ToolBarHorizontalExtensionButton) return QIcon();
    return QProxyStyle::standardIcon(icon, option, widget);
  }
};

#ifndef QUELVAR_WITHOUT_STYLE_PNG
QPixmap ReadPng(const QString& path) {
  QImageReader reader(path, "png");
  reader.setAutoDetectImageFormat(false);
  return QPixmap::fromImage(reader.read());
}
#endif

}  // namespace

void PrepareEnvironment() {
  // The windows are laid out in pixels at 96 dots per inch and never scaled.
  qputenv("QT_ENABLE_HIGHDPI_SCALING", "0");
  qputenv("QT_FONT_DPI", "96");
}

void ConfigureApplication(QApplication& application) {
  application.setApplicationName(QStringLiteral("Quelvar"));
  QApplication::setDesktopFileName(QStringLiteral("org.quelvar.Quelvar"));
  QIcon icon;
#ifndef QUELVAR_WITHOUT_STYLE_PNG
  QApplication::setStyle(new DesktopStyle);
  for (int size : {16, 32, 48})
    icon.addPixmap(ReadPng(QStringLiteral(":/icons/quelvar-%1.png").arg(size)));
#else
  for (int size : {16, 32, 48})
    icon.addFile(QStringLiteral(":/icons/quelvar-%1.png").arg(size), QSize(size, size));
#endif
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
#ifndef QUELVAR_WITHOUT_HEAP_RESERVE
  ReserveHeap(kFirstWindowHeap);
#endif
#if QUELVAR_HAVE_FONTCONFIG && !defined(QUELVAR_WITHOUT_FONT_THREAD)
  thread_ = std::thread([] { FcInit(); });
#endif
}

StartupWarmUp::~StartupWarmUp() { Wait(); }

void StartupWarmUp::Wait() {
  if (thread_.joinable()) thread_.join();
}

}  // namespace quelvar
