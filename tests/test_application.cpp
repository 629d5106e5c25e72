// The application as the program makes it before its first window: its
// identity, icon and font, as ConfigureApplication leaves them.
#include <QtTest>

#include <QApplication>
#include <QFont>
#include <QIcon>

#include "tests/support/WidgetTestMain.h"
#include "ui/fonts/FontFamilies.h"

using namespace quelvar;

// RunWidgetTest() calls ConfigureApplication() before it makes this object, so the tests only read
// what that call has left in QApplication.
class ApplicationTest : public QObject {
  Q_OBJECT

 private slots:
  void identityAndIcon();
  void windowsFont();
};

void ApplicationTest::identityAndIcon() {
  QCOMPARE(QApplication::applicationName(), QStringLiteral("Quelvar"));
  QCOMPARE(QApplication::desktopFileName(), QStringLiteral("org.quelvar.Quelvar"));
  const QIcon icon = QApplication::windowIcon();
  // QIcon scales an image down but not up, so a full-size result needs an image at least that
  // large.
  for (int size : {16, 32, 48}) QCOMPARE(icon.pixmap(size).size(), QSize(size, size));
  QCOMPARE(icon.availableSizes().size(), 3);
}

void ApplicationTest::windowsFont() {
  const QFont font = QApplication::font();
  // value(0) gives an empty string for an empty list, so a missing family fails the comparison
  // instead of the index.
  QCOMPARE(font.families().value(0), DesktopFamily(QStringLiteral("MS Sans Serif")));
  QCOMPARE(font.pixelSize(), 11);
  QVERIFY(!font.kerning());
  // The strategy is a set of flags, so a single bit is tested.
  QVERIFY(font.styleStrategy() & QFont::PreferNoShaping);
}

QUELVAR_WIDGET_TEST_MAIN(ApplicationTest)
#include "test_application.moc"
