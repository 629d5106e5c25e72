// What assistive technology sees of the three windows, and the keyboard's
// reach.
#include <QAccessible>
#include <QAccessibleValueInterface>
#include <QAction>
#include <QApplication>
#include <QDesktopServices>
#include <QMenuBar>
#include <QSlider>
#include <QtTest>
#include <memory>

#include "sim/Frame.h"
#include "tests/support/FindChild.h"
#include "tests/support/UrlCatcher.h"
#include "tests/support/WidgetTestMain.h"
#include "ui/ProgramInfo.h"
#include "ui/Unit1.h"
#include "ui/Unit2.h"
#include "ui/Unit3.h"

using namespace quelvar;

namespace {

// Every widget of a window that the layout names, with its interface.
QList<QWidget*> NamedControls(QWidget* window) {
  // findChildren() searches at any depth, so controls inside group boxes or other containers are
  // found as well.
  QList<QWidget*> controls;
  for (QWidget* w : window->findChildren<QWidget*>()) {
    const QString name = w->objectName();
    // Qt gives helper widgets of its own names that start with "qt_", such as the viewport of a
    // scroll area, and the central widget is a mere container. Neither is a control that a user is
    // told about, so both stay out of the checks.
    if (!name.isEmpty() && !name.startsWith("qt_") && name != "centralWidget") controls << w;
  }
  return controls;
}

// The interface belongs to Qt's accessibility cache, so callers use the pointer and don't delete
// it. They also dereference it at once, so `object` must be one that has an interface.
QAccessibleInterface* Interface(QObject* object) {
  return QAccessible::queryAccessibleInterface(object);
}

// 1: the main window, 2: About, 3: Contents.
std::unique_ptr<QWidget> MakeWindow(int window) {
  if (window == 2) return std::make_unique<Tform2>();
  if (window == 3) return std::make_unique<Tform3>();
  // Any number other than 2 and 3 ends up here.
  return std::make_unique<TForm1>();
}

// Asks the interface, as a screen reader does. QWidget::accessibleName() would give only the
// property, which is empty where the interface takes the name from elsewhere, for example from a
// label's text.
QString NameOf(QObject* object) { return Interface(object)->text(QAccessible::Name); }


}  // namespace

// Checks the windows through their QAccessible interfaces, mostly by comparing the names, roles,
// values and relations with fixed texts. Each test function makes its own window, so a slider
// moved or a run started in one doesn't change the start values that another expects. The
// table-driven tests pair a _data() function with the test of the same name, which runs once for
// each row. Input goes in as key clicks, triggered actions or accessible actions, and the
// interfaces are then asked again.
class AccessibilityTest : public QObject {
  Q_OBJECT

 private slots:
  // Runs once before the tests. Qt keeps accessibility inactive until a client asks for it, and no
  // screen reader need be running here.
  void initTestCase() { QAccessible::setActive(true); }
  void everyControlIsNamed_data();
  void everyControlIsNamed();
  void roles_data();
  void roles();
  void controlsAreLabelled_data();
  void controlsAreLabelled();
  void valuesAreSpoken();
  void frameDescriptionFollowsTheVelocities();
  void linkCanBePressed();
  void menuReachableByKeyboard();
  void visibleTextsUnchanged();
};

void AccessibilityTest::everyControlIsNamed_data() {
  QTest::addColumn<int>("window");
  QTest::newRow("main window") << 1;
  QTest::newRow("About") << 2;
  QTest::newRow("Contents") << 3;
}

void AccessibilityTest::everyControlIsNamed() {
  QFETCH(int, window);
  const std::unique_ptr<QWidget> w = MakeWindow(window);
  const QList<QWidget*> controls = NamedControls(w.get());
  // Guards the loops below, which would pass without checking anything if the list were empty.
  QVERIFY(controls.size() >= 7);
  for (QWidget* control : controls) {
    const QString name = NameOf(control);
    // The name is trimmed, so one made of blanks counts as missing.
    QVERIFY2(!name.trimmed().isEmpty(), qPrintable(control->objectName() + " has no name"));
  }
  // Actions are not widgets, so NamedControls() doesn't return them. Those without an object name
  // are passed over.
  for (QAction* action : w->findChildren<QAction*>())
    if (!action->objectName().isEmpty()) QVERIFY(!action->text().isEmpty());
  // The interfaces form one tree: every named control is reachable from
  // the window's own interface.
  QSet<QObject*> reached;
  // A depth-first walk with an explicit list in place of recursion. It keeps no check for nodes
  // already seen, since a tree has one path to each node.
  QList<QAccessibleInterface*> pending{Interface(w.get())};
  while (!pending.isEmpty()) {
    QAccessibleInterface* node = pending.takeLast();
    // An interface may stand for something that is no QObject and then gives null here. That is
    // harmless in the set, because the controls looked up below are never null.
    reached << node->object();
    for (int i = 0; i < node->childCount(); ++i)
      if (QAccessibleInterface* child = node->child(i)) pending << child;
  }
  for (QWidget* control : controls)
    QVERIFY2(reached.contains(control), qPrintable(control->objectName() + " is not in the tree"));
}

void AccessibilityTest::roles_data() {
  QTest::addColumn<int>("window");
  QTest::addColumn<QString>("name");
  QTest::addColumn<int>("role");
  QTest::addColumn<QString>("accessibleName");
  // The row's title joins window and object name, because names repeat between windows: "1 Label2"
  // is a value label and "3 Label2" a link. The role travels as an int, which a test column can
  // hold without registering the enum.
  const auto row = [](int window, const char* name, QAccessible::Role role, const QString& accessible) {
    QTest::addRow("%d %s", window, name) << window << QString(name) << int(role) << accessible;
  };
  row(1, "suwakv1", QAccessible::Slider, "Initial velocity of ball 1");
  row(1, "suwakv2", QAccessible::Slider, "Initial velocity of ball 2");
  row(1, "suwakm1", QAccessible::Slider, "Mass of ball 1");
  row(1, "suwakm2", QAccessible::Slider, "Mass of ball 2");
  row(1, "wykres1", QAccessible::Graphic, "Collision animation");
  row(1, "Shape1", QAccessible::Graphic, QString("Colour of ball 1: ") + kBall1ColourName);
  row(1, "Shape2", QAccessible::Graphic, QString("Colour of ball 2: ") + kBall2ColourName);
  // The name of a value label carries the value, here the start velocity 4, so it has to change
  // whenever the slider moves; valuesAreSpoken() checks that for Label4.
  row(1, "Label2", QAccessible::StaticText, "Initial velocity of ball 1: 4");
  row(1, "Label8", QAccessible::StaticText, "Mass of ball 2: 1");
  row(1, "StaticText1", QAccessible::StaticText, "Status: Set parameters and click \"Start\"");
  row(2, "Memo1", QAccessible::EditableText, "Licence notice");
  row(2, "Image1", QAccessible::Graphic, "Quelvar banner");
  row(2, "OKButton", QAccessible::Button, "OK");
  row(3, "RichEdit1", QAccessible::EditableText, "Explanation of the physics");
  row(3, "Label2", QAccessible::Link, "Web page about the coefficient of restitution");
  row(3, "OKButton", QAccessible::Button, "OK");
}

void AccessibilityTest::roles() {
  QFETCH(int, window);
  QFETCH(QString, name);
  QFETCH(int, role);
  QFETCH(QString, accessibleName);
  const std::unique_ptr<QWidget> w = MakeWindow(window);
  QObject* control = FindChild<QWidget>(w.get(), name);
  QCOMPARE(int(Interface(control)->role()), role);
  QCOMPARE(NameOf(control), accessibleName);
}

void AccessibilityTest::controlsAreLabelled_data() {
  QTest::addColumn<QString>("control");
  QTest::addColumn<QString>("label");
  QTest::addColumn<QString>("spoken");
  // The spoken name differs from the visible text, which is "v1  = " for Label1 (see
  // visibleTextsUnchanged()).
  QTest::newRow("velocity 1") << "suwakv1" << "Label1" << "v1, initial velocity of ball 1";
  QTest::newRow("velocity 2") << "suwakv2" << "Label3" << "v2, initial velocity of ball 2";
  QTest::newRow("mass 1") << "suwakm1" << "Label5" << "m1, mass of ball 1";
  QTest::newRow("mass 2") << "suwakm2" << "Label7" << "m2, mass of ball 2";
  QTest::newRow("restitution") << "cbox1" << "opis3" << "Coefficient of restitution";
}

void AccessibilityTest::controlsAreLabelled() {
  // The labels beside the controls are their labels for screen readers
  // too, which is where a combo box takes its name from on Linux.
  QFETCH(QString, control);
  QFETCH(QString, label);
  QFETCH(QString, spoken);
  TForm1 form;
  QWidget* widget = FindChild<QWidget>(&form, control);
  QWidget* labelWidget = FindChild<QWidget>(&form, label);
  bool found = false;
  // Each relation is a pair of the other object's interface and the kind of relation. Asking for
  // QAccessible::Label gives the objects that label this widget, and one match among them is
  // enough.
  for (const auto& relation : Interface(widget)->relations(QAccessible::Label))
    found |= relation.first->object() == labelWidget;
  QVERIFY(found);
  QCOMPARE(NameOf(labelWidget), spoken);
}

void AccessibilityTest::valuesAreSpoken() {
  TForm1 form;
  auto* slider = FindChild<QSlider>(&form, "suwakv2");
  QAccessibleValueInterface* value = Interface(slider)->valueInterface();
  QVERIFY(value);
  QCOMPARE(value->currentValue().toInt(), -3);
  QCOMPARE(value->minimumValue().toInt(), -6);
  QCOMPARE(value->maximumValue().toInt(), 6);
  // One key press lowers the slider by a single step, from -3 to -4. The value interface fetched
  // earlier must show it, and so must the name of the label beside the slider.
  QTest::keyClick(slider, Qt::Key_Left);
  QCOMPARE(value->currentValue().toInt(), -4);
  QCOMPARE(NameOf(FindChild<QWidget>(&form, "Label4")), QString("Initial velocity of ball 2: -4"));
  FindChild<QAction>(&form, "Start1")->trigger();
  // QString decodes the literal as UTF-8, so this file must be stored in that encoding for the
  // Polish letters to match.
  QCOMPARE(NameOf(FindChild<QWidget>(&form, "StaticText1")),
           QString("Status: Aby zmienić parametry najpierw \"Wyczyść\" wykres"));
  QCOMPARE(Interface(FindChild<QWidget>(&form, "cbox1"))->text(QAccessible::Value), QString("1"));
}

void AccessibilityTest::frameDescriptionFollowsTheVelocities() {
  TForm1 form;
  QWidget* view = FindChild<QWidget>(&form, "wykres1");
  // The description writes its numbers with the locale's decimal point, so the expected text is
  // built with the same one and the test doesn't depend on the machine's language.
  const QString point = QLocale().decimalPoint();
  const QString first = Interface(view)->text(QAccessible::Description);
  // The sentence the page speaks too, its colours those of the balls.
  QCOMPARE(first, "Red ball 1 moves at 4" + point + "00 and blue ball 2 at -3" + point +
                      "00 velocity units; positive is to the right");
  QTest::keyClick(FindChild<QSlider>(&form, "suwakv1"), Qt::Key_Left);
  const QString after = Interface(view)->text(QAccessible::Description);
  // Ball 2 still moves at -3, which contains "3.00" too, so it is the absence of " 4." that shows
  // that ball 1's number has changed.
  QVERIFY2(after.contains("3" + point + "00") && !after.contains(" 4" + point), qPrintable(after));
}

void AccessibilityTest::linkCanBePressed() {
  UrlCatcher catcher;
  // The handler calls the slot by its name, so "open" must match the slot in UrlCatcher.
  QDesktopServices::setUrlHandler("https", &catcher, "open");
  Tform3 form3;
  QAccessibleInterface* link = Interface(FindChild<QWidget>(&form3, "Label2"));
  QVERIFY(link->actionInterface());
  QCOMPARE(link->actionInterface()->actionNames(), QStringList{QAccessibleActionInterface::pressAction()});
  // The address a user hears and the one that gets opened are separate constants; the value is
  // compared with the first, the press below with the second.
  QCOMPARE(link->text(QAccessible::Value), kShownWebAddress);
  link->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
  // Taken away before the last comparison, which returns at once if it fails and would leave the
  // handler set.
  QDesktopServices::unsetUrlHandler("https");
  // Comparing the whole list also shows that one press opens one address, not two.
  QCOMPARE(catcher.opened, QList<QUrl>{QUrl(kOpenedWebAddress)});
}

void AccessibilityTest::menuReachableByKeyboard() {
  // Alt gives the menu bar the keyboard; Return on its first command
  // starts the run, and Right, Return stops it again.
  TForm1 form;
  QAction* start = FindChild<QAction>(&form, "Start1");
  // The Alt key below goes to the focus widget, which exists only while a window of the
  // application is active.
  QApplication::setActiveWindow(&form);
  QVERIFY(QTest::qWaitForWindowActive(&form));
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Alt);
  // The menu bar may react only once events are processed, so this waits and tries again instead
  // of comparing once.
  QTRY_COMPARE(form.menuBar()->activeAction(), start);
  QTest::keyClick(form.menuBar(), Qt::Key_Return);
  QVERIFY(form.timer().isActive());
  // The focus widget is asked for anew, since the menu bar held the keyboard in the meantime.
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Alt);
  QTRY_VERIFY(form.menuBar()->activeAction());
  QTest::keyClick(form.menuBar(), Qt::Key_Right);
  QCOMPARE(form.menuBar()->activeAction(), FindChild<QAction>(&form, "Stop11"));
  QTest::keyClick(form.menuBar(), Qt::Key_Return);
  QVERIFY(!form.timer().isActive());
}

void AccessibilityTest::visibleTextsUnchanged() {
  TForm1 form;
  // The visible label is spelled with one "f", while the spoken name in controlsAreLabelled_data()
  // has two; they are separate strings, and a change to one must not reach the other.
  QCOMPARE(FindChild<QLabel>(&form, "opis3")->text(), QString("Coeficient of restitution"));
  QCOMPARE(FindChild<QLabel>(&form, "Label1")->text(), QString("v1  = "));
  QCOMPARE(FindChild<QLabel>(&form, "Label2")->text(), QString("4"));
  QCOMPARE(FindChild<QLabel>(&form, "StaticText1")->text(), QString("Set parameters and click \"Start\""));
}

// The .moc file included below holds the meta-object code for the class; a Q_OBJECT class defined
// in a .cpp file doesn't link without it.
QUELVAR_WIDGET_TEST_MAIN(AccessibilityTest)

#include "test_accessibility.moc"
