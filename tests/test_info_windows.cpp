// The Contents and About windows: their text, their link, their keys, and
// their life around the running main window.
#include <QAction>
#include <QApplication>
#include <QDesktopServices>
#include <QHash>
#include <QJsonArray>
#include <QJsonObject>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextEdit>
#include <QtTest>
#include <functional>
#include <memory>

#include "tests/support/DataTable.h"
#include "tests/support/FindChild.h"
#include "tests/support/UrlCatcher.h"
#include "tests/support/WidgetTestMain.h"
#include "ui/fonts/FontFamilies.h"
#include "ui/ProgramInfo.h"
#include "ui/Unit1.h"
#include "ui/Unit2.h"
#include "ui/Unit3.h"
#include "ui/widgets/ImageView.h"

using namespace quelvar;

namespace {

// A run of text in one colour and slant.
struct Run {
  // Holds the plain characters of the run; for the break between two paragraphs it is the single
  // character "\n".
  QString text;
  // The colour as drawn, so text without a colour of its own carries the palette's text colour
  // here.
  QColor colour;
  bool italic;
};

const QColor kBlack(0, 0, 0), kBlue(0, 0, 255), kRed(255, 0, 0);

// The returned pointer owns the window even when an owner widget is given as its parent. The
// window must therefore be destroyed before its owner, or the owner would delete its child first
// and the pointer would delete it again.
std::unique_ptr<QDialog> MakeInfoWindow(bool about, QWidget* owner = nullptr) {
  if (about) return std::make_unique<Tform2>(owner);
  return std::make_unique<Tform3>(owner);
}

// Walks the document block by block and fragment by fragment, joining neighbouring fragments that
// look alike, since Qt may split a stretch of text for reasons that do not show. Two paragraphs
// "ab" and "c" in plain black give three runs: "ab", "\n" and "c".
QList<Run> RunsOf(const QTextEdit* edit) {
  QList<Run> runs;
  const QColor automatic = edit->palette().color(QPalette::Text);
  for (QTextBlock block = edit->document()->begin(); block.isValid(); block = block.next()) {
    // A break stands before every block but the first, upright and in the automatic colour, and
    // the expected table has to list it in the same way.
    if (block != edit->document()->begin()) runs.append({"\n", automatic, false});
    for (auto it = block.begin(); !it.atEnd(); ++it) {
      const QTextCharFormat format = it.fragment().charFormat();
      // Without the property, foreground() would return a default brush, which is black whatever
      // the palette says.
      const QColor colour =
          format.hasProperty(QTextFormat::ForegroundBrush) ? format.foreground().color() : automatic;
      // The test for "\n" keeps a paragraph break as a run by itself. Without it, upright text in
      // the automatic colour would be appended to the break before it.
      if (!runs.isEmpty() && runs.last().colour == colour &&
          runs.last().italic == format.fontItalic() && runs.last().text != "\n")
        runs.last().text += it.fragment().text();
      else
        runs.append({it.fragment().text(), colour, format.fontItalic()});
    }
  }
  return runs;
}


}  // namespace

class InfoWindowsTest : public QObject {
  Q_OBJECT

 private slots:
  void contentsText();
  void contentsLink();
  // Qt Test calls a slot ending in _data first and then runs the slot of the same name once for
  // each row it added.
  void layout_data();
  void layout();
  void aboutTexts();
  void banner();
  void closing_data();
  void closing();
  void clickThenEnter_data();
  void clickThenEnter();
  void eachShowingIsANewWindow_data();
  void eachShowingIsANewWindow();
  void animationGoesOnBehind();
};

void InfoWindowsTest::contentsText() {
  Tform3 form3;
  const auto* edit = FindChild<QTextEdit>(&form3, "RichEdit1");
  QVERIFY(edit->isReadOnly());
  // A colour name outside this table yields an invalid QColor, which equals none of the three, so
  // a misspelt table entry fails the comparison.
  const QHash<QString, QColor> colours = {{"black", kBlack}, {"blue", kBlue}, {"red", kRed}};
  QList<Run> expected;
  for (const QJsonValue row : ReadTable("contents_text.json")["runs"].toArray()) {
    const QJsonArray run = row.toArray();
    expected.append({run[0].toString(), colours.value(run[1].toString()), run[2].toBool()});
  }
  // An empty table would match an empty field, and the loop below would then compare nothing.
  QVERIFY(!expected.isEmpty());
  const QList<Run> runs = RunsOf(edit);
  // A failed QCOMPARE returns from the method, so equal sizes here keep the index into expected
  // within range.
  QCOMPARE(runs.size(), expected.size());
  for (int i = 0; i < runs.size(); ++i) {
    QCOMPARE(runs[i].text, expected[i].text);
    QCOMPARE(runs[i].colour, expected[i].colour);
    QCOMPARE(runs[i].italic, expected[i].italic);
  }
  QCOMPARE(edit->document()->blockCount(), 2);
  // All of it in Times New Roman (or its stand-in) at 10 points.
  QCOMPARE(edit->font().pointSize(), 10);
  const QString family = DesktopFamily("Times New Roman");
  for (QTextBlock block = edit->document()->begin(); block.isValid(); block = block.next())
    for (auto it = block.begin(); !it.atEnd(); ++it) {
      // Each fragment names exactly one family, so no second choice can hide in the list.
      QCOMPARE(it.fragment().charFormat().fontFamilies().toStringList(), QStringList{family});
      // No fragment sets a point size of its own, which makes the 10 points of the widget's font
      // hold for the whole text.
      QVERIFY(!it.fragment().charFormat().hasProperty(QTextFormat::FontPointSize));
      QVERIFY(it.fragment().charFormat().fontWeight() <= QFont::Normal);
    }
  // The text is longer than the field; the field opens at its beginning.
  form3.show();
  // The scroll range depends on the laid-out text and the real size of the field, so it is read
  // after the window is on screen.
  QVERIFY(QTest::qWaitForWindowExposed(&form3));
  QVERIFY(edit->verticalScrollBar()->maximum() > 0);
  QCOMPARE(edit->verticalScrollBar()->value(), 0);
}

void InfoWindowsTest::contentsLink() {
  UrlCatcher catcher;
  // From here on QDesktopServices hands https addresses to the catcher's open slot, so the click
  // below starts no browser.
  QDesktopServices::setUrlHandler("https", &catcher, "open");
  Tform3 form3;
  auto* link = FindChild<QLabel>(&form3, "Label2");
  QCOMPARE(link->text(), kShownWebAddress);
  QVERIFY(link->font().underline());
  QCOMPARE(link->cursor().shape(), Qt::ArrowCursor);
  QCOMPARE(link->toolTip(), QString("Połącz się ze stroną internetową"));
  QCOMPARE(link->foregroundRole(), QPalette::WindowText);
  QTest::mouseClick(link, Qt::LeftButton);
  // Comes before the list of opened addresses is compared, because a failed comparison leaves the
  // method at once and would skip it.
  QDesktopServices::unsetUrlHandler("https");
  // Comparing whole lists also checks the count: one click opens one address, once.
  QCOMPARE(catcher.opened, QList<QUrl>{QUrl(kOpenedWebAddress)});
  // The label's text and the address behind it are two separate constants, and the label cannot
  // simply open what it displays.
  QVERIFY(QUrl(kOpenedWebAddress).toString() != kShownWebAddress);
  QVERIFY(QUrl(kOpenedWebAddress).isValid());
  QCOMPARE(QUrl(kOpenedWebAddress).scheme(), QString("https"));
}

void InfoWindowsTest::layout_data() {
  QTest::addColumn<bool>("about");
  QTest::addColumn<QString>("caption");
  QTest::addColumn<QSize>("size");
  QTest::addColumn<QString>("name");
  QTest::addColumn<QRect>("rect");
  // Makes one row for each control, repeating the caption and size of its window, so that layout()
  // can check a fresh window per row and a failure names the control.
  for (const QJsonValue value : ReadTable("info_windows_layout.json")["windows"].toArray()) {
    const QJsonObject window = value.toObject();
    const QString which = window["name"].toString();
    const QSize size(window["width"].toInt(), window["height"].toInt());
    for (const QJsonValue control : window["controls"].toArray()) {
      const QJsonObject c = control.toObject();
      const QString name = c["name"].toString();
      QTest::addRow("%s %s", qPrintable(which), qPrintable(name))
          << (which == "About") << window["caption"].toString() << size << name
          << QRect(c["x"].toInt(), c["y"].toInt(), c["width"].toInt(), c["height"].toInt());
    }
  }
}

void InfoWindowsTest::layout() {
  QFETCH(bool, about);
  QFETCH(QString, caption);
  QFETCH(QSize, size);
  QFETCH(QString, name);
  QFETCH(QRect, rect);
  const std::unique_ptr<QDialog> dialog = MakeInfoWindow(about);
  QCOMPARE(dialog->windowTitle(), caption);
  QCOMPARE(dialog->size(), size);
  // Equal minimum and maximum sizes are what stop the user from resizing the window.
  QCOMPARE(dialog->minimumSize(), dialog->maximumSize());
  const Qt::WindowFlags flags = dialog->windowFlags();
  QVERIFY(!(flags & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint)));
  QVERIFY(flags & Qt::WindowSystemMenuHint);
  QWidget* control = FindChild<QWidget>(dialog.get(), name);
  // geometry() is relative to the parent widget and leaves out the window frame, so the table's
  // positions do not depend on the desktop's decorations.
  QCOMPARE(control->geometry(), rect);
  // Texts fit their boxes.
  if (auto* label = qobject_cast<QLabel*>(control); label && label->pixmap().isNull() && !label->wordWrap())
    QVERIFY2(label->sizeHint().width() <= label->width(), qPrintable(QString::number(label->sizeHint().width())));
}

void InfoWindowsTest::aboutTexts() {
  Tform2 form2;
  const auto* memo = FindChild<QPlainTextEdit>(&form2, "Memo1");
  QVERIFY(memo->isReadOnly());
  // Counts paragraphs, whereas lineCount() further down counts lines after wrapping. Both being 10
  // means that no paragraph wraps.
  QCOMPARE(memo->document()->blockCount(), 10);
  QVERIFY(memo->toPlainText().contains("MIT License"));
  // With both scroll bars off, text that overflowed would be cut without a sign. The check that
  // the vertical range is 0 covers that case.
  QCOMPARE(memo->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
  QCOMPARE(memo->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
  form2.show();
  QVERIFY(QTest::qWaitForWindowExposed(&form2));
  // Ten lines, none of them wrapped, and all of them in view.
  QCOMPARE(memo->document()->lineCount(), 10);
  QCOMPARE(memo->verticalScrollBar()->maximum(), 0);
  QCOMPARE(FindChild<QLabel>(&form2, "Label2")->text(), kCopyrightNotice);
  const QFont title = FindChild<QLabel>(&form2, "StaticText1")->font();
  QCOMPARE(title.pixelSize(), 22);
  QVERIFY(title.bold());
  // value(0) gives an empty string for an empty list, so a font without families fails the
  // comparison rather than reading out of range.
  QCOMPARE(title.families().value(0), DesktopFamily("Verdana"));
  QCOMPARE(form2.font().pixelSize(), 9);
  Tform3 form3;
  QCOMPARE(FindChild<QLabel>(&form3, "Label3")->text(), kCopyrightNotice);
  QCOMPARE(form3.font().pixelSize(), 11);
}

void InfoWindowsTest::banner() {
  Tform2 form2;
  const QImage banner = FindChild<QLabel>(&form2, "Image1")->pixmap().toImage();
  // The sample points below rely on this size: rows run from 0 to 284, so row 282 is the third
  // from the bottom.
  QCOMPARE(banner.size(), QSize(54, 285));
  // Pale beige above, gold below.
  const QColor top = banner.pixelColor(2, 2), bottom = banner.pixelColor(2, 282);
  QVERIFY(top.lightness() > 220 && top.saturation() < 80);
  QVERIFY(bottom.red() > 180 && bottom.green() > 130 && bottom.blue() < 70);
  // Its lowest 20 rows lie below the About window's client area.
  QCOMPARE(form2.height() - FindChild<QLabel>(&form2, "Image1")->geometry().bottom() - 1, -20);
}

void InfoWindowsTest::closing_data() {
  QTest::addColumn<bool>("about");
  QTest::addColumn<QString>("keys");  // O: OK clicked, R: Return, E: Enter, X: Escape, T: Tab, C: close button
  QTest::addColumn<int>("result");    // -1: still open
  for (bool about : {false, true}) {
    const char* w = about ? "About" : "Contents";
    QTest::addRow("%s: OK clicked", w) << about << "O" << int(QDialog::Accepted);
    QTest::addRow("%s: Return, OK has the focus", w) << about << "R" << int(QDialog::Accepted);
    QTest::addRow("%s: Enter on the keypad", w) << about << "E" << int(QDialog::Accepted);
    QTest::addRow("%s: Escape does nothing", w) << about << "X" << -1;
    // Tab moves the focus from OK to the text field, and Return goes to that field instead of
    // pressing the button.
    QTest::addRow("%s: Return in the text stays", w) << about << "TR" << -1;
    // The text and OK are the two stops of the Tab order, so the second Tab comes back to OK and
    // Return closes the window again.
    QTest::addRow("%s: Tab twice, back on OK", w) << about << "TTR" << int(QDialog::Accepted);
    QTest::addRow("%s: close button", w) << about << "C" << int(QDialog::Rejected);
  }
}

// exec() blocks until the window closes, so the keys are played from a timer that fires inside its
// event loop. The window's result code then tells how it was closed.
void InfoWindowsTest::closing() {
  QFETCH(bool, about);
  QFETCH(QString, keys);
  QFETCH(int, result);
  const std::unique_ptr<QDialog> dialog = MakeInfoWindow(about);
  auto* ok = FindChild<QPushButton>(dialog.get(), "OKButton");
  QWidget* text = FindChild<QWidget>(dialog.get(), about ? "Memo1" : "RichEdit1");
  if (QTest::currentTestFailed()) return;  // the window might never close
  bool stillOpen = false;
  QWidget* focusFirst = nullptr;
  QWidget* focusExpected = ok;
  // The lambda captures locals by reference, which holds because exec() below does not return
  // before the window is closed.
  QTimer::singleShot(0, dialog.get(), [&] {
    QApplication::setActiveWindow(dialog.get());
    // Read before any key is sent, since a Tab would move the focus away from the widget that had
    // it on opening.
    focusFirst = QApplication::focusWidget();
    for (QChar key : keys) {
      // Looked up again for each key, because an earlier Tab may have moved the focus. With no
      // focus widget the key goes to the window itself.
      QWidget* target = QApplication::focusWidget() ? QApplication::focusWidget() : dialog.get();
      switch (key.toLatin1()) {
        case 'O': QTest::mouseClick(ok, Qt::LeftButton); break;
        case 'R': QTest::keyClick(target, Qt::Key_Return); break;
        case 'E': QTest::keyClick(target, Qt::Key_Enter, Qt::KeypadModifier); break;
        case 'X': QTest::keyClick(target, Qt::Key_Escape); break;
        case 'T':
          QTest::keyClick(target, Qt::Key_Tab);
          // Flips between the two stops: for "TTR" it goes from OK to the text and back to OK.
          focusExpected = focusExpected == ok ? text : ok;
          QCOMPARE(QApplication::focusWidget(), focusExpected);
          break;
        case 'C': dialog->close(); break;
      }
      // A key that closed the window ends the sequence here. stillOpen stays false, and exec()
      // returns the window's own code.
      if (!dialog->isVisible()) return;
    }
    QCoreApplication::processEvents();
    stillOpen = dialog->isVisible();
    // Ends exec(), which would otherwise wait for ever. The code 100 is neither Accepted (1) nor
    // Rejected (0), so it cannot be mistaken for a real way of closing.
    if (stillOpen) dialog->done(100);
  });
  const int code = dialog->exec();
  QCOMPARE(focusFirst, static_cast<QWidget*>(ok));
  if (result == -1) {
    QVERIFY(stillOpen);
    QCOMPARE(code, 100);
  } else {
    QCOMPARE(code, result);
  }
}

void InfoWindowsTest::clickThenEnter_data() {
  QTest::addColumn<bool>("about");
  QTest::addColumn<QPoint>("point");  // in the client area, or outside the window where x < 0
  QTest::addColumn<bool>("closes");
  for (const QJsonValue value : ReadTable("info_windows_clicks.json")["rows"].toArray()) {
    const QJsonObject row = value.toObject();
    const QString which = row["window"].toString();
    QTest::addRow("%s: %s", qPrintable(which), qPrintable(row["name"].toString()))
        << (which == "About") << QPoint(row["x"].toInt(), row["y"].toInt()) << row["closes"].toBool();
  }
}

// Shows where a click leaves the focus by pressing Return after it: the window closes with
// Accepted or stays open, as the row says.
void InfoWindowsTest::clickThenEnter() {
  QFETCH(bool, about);
  QFETCH(QPoint, point);
  QFETCH(bool, closes);
  // What opened the window lies under all of the screen around it.
  QWidget owner;
  // The owner fills the available screen, so a point beside the window still lands on a widget of
  // this program.
  owner.setGeometry(QGuiApplication::primaryScreen()->availableGeometry());
  owner.show();
  QVERIFY(QTest::qWaitForWindowExposed(&owner));
  // Declared after the owner and so destroyed before it, as a child held by a unique_ptr must be.
  const std::unique_ptr<QDialog> dialog = MakeInfoWindow(about, &owner);
  bool stillOpen = false;
  QTimer::singleShot(0, dialog.get(), [&] {
    QApplication::setActiveWindow(dialog.get());
    // Through the window system, as a user's click comes: a click on the
    // owner meets the modal window's block.
    if (point.x() >= 0)
      QTest::mouseClick(dialog->windowHandle(), Qt::LeftButton, {}, point);
    else
      QTest::mouseClick(owner.windowHandle(), Qt::LeftButton, {}, owner.mapFromGlobal(dialog->mapToGlobal(point)));
    // Read after the click, which may have moved the focus to the widget under it.
    QWidget* focus = QApplication::focusWidget();
    QTest::keyClick(focus ? focus : dialog.get(), Qt::Key_Return);
    QCoreApplication::processEvents();
    stillOpen = dialog->isVisible();
    if (stillOpen) dialog->done(100);
  });
  const int code = dialog->exec();
  QCOMPARE(stillOpen, !closes);
  QCOMPARE(code, closes ? int(QDialog::Accepted) : 100);
}

void InfoWindowsTest::eachShowingIsANewWindow_data() {
  QTest::addColumn<QString>("action");
  QTest::addColumn<QString>("caption");
  QTest::newRow("Contents") << "Opisprogramu1" << "Quelvar - contents";
  QTest::newRow("About") << "Oprogramie1" << "About";
}

// Triggers the action twice and watches both windows through QPointers, which turn null when their
// object is destroyed.
void InfoWindowsTest::eachShowingIsANewWindow() {
  QFETCH(QString, action);
  QFETCH(QString, caption);
  TForm1 form;
  QList<QPointer<QDialog>> shown;
  for (int showing = 0; showing < 2; ++showing) {
    // Queued before the trigger, because trigger() does not return until the modal window has
    // closed. The lambda runs within that window's event loop.
    QTimer::singleShot(0, &form, [&] {
      auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
      QVERIFY(dialog);
      QCOMPARE(dialog->windowTitle(), caption);
      QCOMPARE(dialog->parentWidget(), static_cast<QWidget*>(&form));
      QVERIFY(dialog->isModal());
      shown << dialog;
      dialog->accept();
    });
    FindChild<QAction>(&form, action)->trigger();
    // No window is left among the form's children as soon as trigger() returns, so it does not
    // linger until the form itself goes.
    QCOMPARE(form.findChildren<QDialog*>().size(), 0);
  }
  // Makes the two indexes below valid and proves that the lambda got as far as recording a window
  // each time.
  QCOMPARE(shown.size(), 2);
  QVERIFY(shown[0].isNull() && shown[1].isNull());  // both destroyed when closed
}

void InfoWindowsTest::animationGoesOnBehind() {
  TForm1 form;
  FindChild<QAction>(&form, "Start1")->trigger();
  const auto* view = FindChild<ImageView>(&form, "wykres1");
  int before = 0, during = 0;
  double x1Before = 0, x1During = 0;
  // The first timer takes a baseline once the About window's loop is running. The second, 400 ms
  // later, measures again and closes the window, which lets trigger() return.
  QTimer::singleShot(0, &form, [&] {
    before = view->framesDrawn();
    x1Before = form.simulation().x1;
    QTimer::singleShot(400, &form, [&] {
      during = view->framesDrawn();
      x1During = form.simulation().x1;
      QApplication::activeModalWidget()->close();
    });
  });
  FindChild<QAction>(&form, "Oprogramie1")->trigger();
  // Five frames in 400 ms is one per 80 ms, a modest demand that leaves room for a slow machine.
  QVERIFY2(during >= before + 5, qPrintable(QString("%1 -> %2").arg(before).arg(during)));
  QVERIFY(x1During > x1Before);
}

QUELVAR_WIDGET_TEST_MAIN(InfoWindowsTest)

#include "test_info_windows.moc"
