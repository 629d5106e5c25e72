// What the program sets up before its first window: the application's
// identity, icon, font and style, as ConfigureApplication leaves them.
#include <QtTest>

#include <QApplication>
#include <QFile>
#include <QFont>
#include <QIcon>
#include <QMainWindow>
#include <QMenuBar>
#include <QProxyStyle>
#include <QStyle>

#include "ui/Fonts.h"
#include "ui/Startup.h"

using namespace quelvar;

namespace {

// The image format plugins this process has loaded so far.
QStringList LoadedImageFormatPlugins() {
  QFile maps(QStringLiteral("/proc/self/maps"));
  if (!maps.open(QIODevice::ReadOnly)) return {};
  QStringList plugins;
  for (const QByteArray& line : maps.readAll().split('\n'))
    if (line.contains("/imageformats/")) plugins << QString::fromUtf8(line.mid(line.lastIndexOf('/') + 1));
  plugins.removeDuplicates();
  return plugins;
}

}  // namespace

class StartupTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase();
  void identityAndIcon();
  void windowsFont();
  // Before anything else asks the style for its own icons, which are read
  // with the plugins.
  void noImagePluginLoadedForTheFirstWindow();
  void desktopStyleKept();

 private:
  QString desktopStyleName_;
};

void StartupTest::initTestCase() {
  desktopStyleName_ = QApplication::style()->name();
  ConfigureApplication(*qApp);
}

void StartupTest::identityAndIcon() {
  QCOMPARE(QApplication::applicationName(), QStringLiteral("Quelvar"));
  QCOMPARE(QApplication::desktopFileName(), QStringLiteral("org.quelvar.Quelvar"));
  const QIcon icon = QApplication::windowIcon();
  for (int size : {16, 32, 48}) QCOMPARE(icon.pixmap(size).size(), QSize(size, size));
  QCOMPARE(icon.availableSizes().size(), 3);
}

void StartupTest::windowsFont() {
  const QFont font = QApplication::font();
  QCOMPARE(font.families().value(0), DesktopFamily(QStringLiteral("MS Sans Serif")));
  QCOMPARE(font.pixelSize(), 11);
  QVERIFY(!font.kerning());
  QVERIFY(font.styleStrategy() & QFont::PreferNoShaping);
}

void StartupTest::desktopStyleKept() {
  const auto* style = qobject_cast<QProxyStyle*>(QApplication::style());
  QVERIFY(style != nullptr);
  QCOMPARE(style->baseStyle()->name(), desktopStyleName_);
  QVERIFY(style->standardIcon(QStyle::SP_ToolBarHorizontalExtensionButton).isNull());
  // Other standard icons are the desktop style's own.
  QVERIFY(!style->standardIcon(QStyle::SP_ArrowUp).isNull());
}

void StartupTest::noImagePluginLoadedForTheFirstWindow() {
  if (!QFile::exists(QStringLiteral("/proc/self/maps"))) QSKIP("needs /proc/self/maps");
  QMainWindow window;
  window.menuBar()->addAction(QStringLiteral("Start"));
  window.show();
  QVERIFY(QTest::qWaitForWindowExposed(&window));
  QCOMPARE(LoadedImageFormatPlugins(), QStringList());
}

int main(int argc, char** argv) {
  PrepareEnvironment();
  QApplication app(argc, argv);
  StartupTest test;
  return QTest::qExec(&test, argc, argv);
}

#include "test_startup.moc"
