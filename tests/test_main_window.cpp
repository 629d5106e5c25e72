// The main window: its layout, its handlers, and the four states its
// commands move it between.
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QJsonArray>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QRandomGenerator>
#include <QSlider>
#include <QStyleOptionSlider>
#include <QtTest>
#include <cmath>
#include <memory>

#include "sim/Frame.h"
#include "tests/support/ComposedFrame.h"
#include "tests/support/DataTable.h"
#include "tests/support/FindChild.h"
#include "tests/support/ReplayableCheck.h"
#include "tests/support/WidgetTestMain.h"
#include "ui/fonts/FontFamilies.h"
#include "ui/Unit1.h"
#include "ui/widgets/ImageView.h"
#include "ui/widgets/ShapeCircle.h"

using namespace quelvar;

namespace {

// A status line text ("atStart", "afterRestart", "running"), from the table
// that the page's tests read too.
QString StatusText(const char* key) {
  // Static, so the table is read on the first call and kept for the later ones.
  static const QJsonObject statuses = ReadTable("main_window_states.json")["statuses"].toObject();
  const QString text = statuses[QLatin1String(key)].toString();
  // A missing key reads as an empty string. Stopping the program here keeps a misspelt key from
  // passing as an expected empty status.
  if (text.isEmpty()) qFatal("main_window_states.json: no status %s", key);
  return text;
}

// Each state is a pairing of the timer and the time step: Set-up has the timer off and dt 0,
// Running the timer on and dt set, Paused the timer off and dt set, Frozen the timer on and dt 0.
// CurrentState() derives them this way.
enum class State { SetUp, Running, Paused, Frozen };

// Gives the state's name for row names and failure messages, spelt like the keys that
// stateTable_data() looks up.
const char* Name(State s) {
  switch (s) {
    case State::SetUp: return "Set-up";
    case State::Running: return "Running";
    case State::Paused: return "Paused";
    case State::Frozen: return "Frozen";
  }
  return "?";
}

// Where the style draws a part of a track bar.
QRect TrackBarPart(const QSlider* slider, QStyle::SubControl part) {
  // QSlider's own initStyleOption() is protected, so the option is filled by hand. The style
  // places the handle from the range, position and ticks, and a value left out here would give a
  // rectangle other than the one on screen.
  QStyleOptionSlider option;
  option.initFrom(slider);
  option.orientation = slider->orientation();
  option.minimum = slider->minimum();
  option.maximum = slider->maximum();
  option.sliderPosition = slider->sliderPosition();
  option.sliderValue = slider->value();
  option.singleStep = slider->singleStep();
  option.pageStep = slider->pageStep();
  option.tickPosition = slider->tickPosition();
  option.tickInterval = slider->tickInterval();
  option.subControls = QStyle::SC_All;
  // The rectangle is in the slider's own coordinates and can be used directly for simulated mouse
  // events.
  return slider->style()->subControlRect(QStyle::CC_Slider, &option, part, slider);
}


// The part of a frame that the view shows.
QImage InView(const QImage& frame) { return frame.copy(0, 0, kViewWidth, kViewHeight); }

QImage FirstFrameInView() {
  // Composed with the locale's decimal sign, so that the numbers in the frame's texts can match
  // those drawn by the window on any desktop.
  return InView(ComposedFirstFrame(QLocale().decimalPoint().toStdString()));
}

QColor ToQColor(Rgb colour) { return QColor(colour.r, colour.g, colour.b); }

}  // namespace

// Lets State be used as a column type in addColumn and QFETCH.
Q_DECLARE_METATYPE(State)

class MainWindowTest : public QObject {
  Q_OBJECT

 private slots:
  // Qt Test runs init() before and cleanup() after every test and every data row, so no row sees a
  // window that another has used.
  void init();
  void cleanup();

  void createdWindow();
  void manualPageNamesTheColours();
  void firstFrameInView();
  void viewShowsTheTracesFrames_data();
  void viewShowsTheTracesFrames();
  void tabOrder();
  void controlGeometry_data();
  void controlGeometry();
  void fonts_data();
  void fonts();
  void menuBar();
  void trackBarKeys_data();
  void trackBarKeys();
  void trackBarMouse();
  void positionSetByProgramRunsNoHandler();
  void comboBoxTyping_data();
  void comboBoxTyping();
  void timerTicksAdvanceTheRun();
  void stateTable_data();
  void stateTable();
  void stopThenStartResumes();
  void startTwiceChangesNothing();
  void restartKeepsComboBoxRestitution();
  void restartWhileRunningThenMassChange();
  void exitEndsWithStatusZero();
  void randomUserActions_data();
  void randomUserActions();
  void randomRunFailureMessage();

 private:
  template <class T>
  T* Find(const char* name) const {
    // The pointer belongs to the form and is valid until cleanup().
    return FindChild<T>(form_.get(), QString::fromLatin1(name));
  }
  QSlider* Bar(const char* name) const { return Find<QSlider>(name); }
  QComboBox* Combo() const { return Find<QComboBox>("cbox1"); }
  QString Status() const { return Find<QLabel>("StaticText1")->text(); }
  int FramesDrawn() const { return Find<ImageView>("wykres1")->framesDrawn(); }
  // Refers to the live state, which changes with each tick or command. A test that compares before
  // and after has to take a copy first.
  const SimState& Sim() const { return form_->simulation(); }
  // Triggers the action directly, so its handler has run by the time this returns, without any
  // menu being opened.
  void Command(const char* action) { Find<QAction>(action)->trigger(); }
  void TypeIntoCombo(const QString& keys);
  // The state the window is in; `problem` is set when the window is in none
  // of the four.
  State CurrentState(QString& problem) const;

  // The window under test, replaced by init() for every row.
  std::unique_ptr<TForm1> form_;
};

void MainWindowTest::init() {
  form_ = std::make_unique<TForm1>();
  // Nothing here calls show(), so this wait succeeds only because constructing the form puts it on
  // screen.
  QVERIFY(QTest::qWaitForWindowExposed(form_.get()));
}

// Destroys the window after failed tests too, since Qt Test calls cleanup() regardless of the
// outcome.
void MainWindowTest::cleanup() { form_.reset(); }

// Keys for the combo box's edit field, which gets the focus first as the
// user's click would give it: characters, "<" for Backspace, "^" and "v"
// for the Up and Down arrows.
void MainWindowTest::TypeIntoCombo(const QString& keys) {
  QApplication::setActiveWindow(form_.get());
  // Focus takes effect in the active window, which is why the window is activated first.
  Combo()->setFocus();
  QLineEdit* edit = Combo()->lineEdit();
  // The arrows go to the combo box, which steps through its items, and the other keys go to its
  // edit field. For example, "2<" types a digit and erases it again.
  for (QChar c : keys) {
    if (c == '<')
      QTest::keyClick(edit, Qt::Key_Backspace);
    else if (c == '^')
      QTest::keyClick(Combo(), Qt::Key_Up);
    else if (c == 'v')
      QTest::keyClick(Combo(), Qt::Key_Down);
    else
      QTest::keyClick(edit, c.toLatin1());
    QCoreApplication::processEvents();  // the handler runs after completion
  }
}

// Works out the state from the timer and dt alone, then checks the controls and the status line
// against it. It sets problem on a mismatch but does not clear it, so a caller can pass the same
// string to several calls and look at it once. With several mismatches the last one is reported.
State MainWindowTest::CurrentState(QString& problem) const {
  const bool timer = form_->timer().isActive();
  const bool moving = Sim().dt != 0;
  // The first track bar stands for all five input controls; the loop below reports any that
  // differs from it.
  const bool enabled = Bar("suwakv1")->isEnabled();
  for (const char* name : {"suwakv2", "suwakm1", "suwakm2", "cbox1"})
    if (Find<QWidget>(name)->isEnabled() != enabled) problem = QString("%1 enabled differs").arg(name);
  if (moving && Sim().dt != kRunTimeStep) problem = "dt is neither 0 nor 0.033334";
  const State state = timer ? (moving ? State::Running : State::Frozen)
                            : (moving ? State::Paused : State::SetUp);
  // The controls accept input in the two states where dt is 0, Set-up and Frozen.
  if (enabled != (state == State::SetUp || state == State::Frozen))
    problem = QString("controls enabled %1 in %2").arg(enabled).arg(Name(state));
  // Running and Paused share one text. Set-up accepts two, because it is reached both when the
  // window opens and by a restart with the timer off.
  const bool statusFits =
      state == State::Running || state == State::Paused ? Status() == StatusText("running")
      : state == State::Frozen ? Status() == StatusText("afterRestart")
                               : Status() == StatusText("atStart") || Status() == StatusText("afterRestart");
  if (!statusFits) problem = QString("status '%1' in %2").arg(Status(), Name(state));
  return state;
}

void MainWindowTest::createdWindow() {
  QCOMPARE(form_->windowTitle(), QString("Quelvar"));
  QCOMPARE(form_->centralWidget()->size(), QSize(615, 397));
  QCOMPARE(form_->minimumSize(), form_->maximumSize());
  // The fixed height covers the client area and the menu bar above it, whose height depends on the
  // style.
  QCOMPARE(form_->size().height(), 397 + form_->menuBar()->height());
  QVERIFY(!(form_->windowFlags() & Qt::WindowMaximizeButtonHint));
  QVERIFY(form_->windowFlags() & Qt::WindowMinimizeButtonHint);
  QVERIFY(form_->windowFlags() & Qt::WindowCloseButtonHint);
  // Centred in the available area of its screen.
  const QRect available = form_->screen()->availableGeometry();
  // One pixel of tolerance allows for rounding when the difference between the two sizes is odd.
  QVERIFY(qAbs(form_->frameGeometry().center().x() - available.center().x()) <= 1);
  QVERIFY(qAbs(form_->frameGeometry().center().y() - available.center().y()) <= 1);

  // These four labels show the track bars' positions, not the velocities: positions 4 and -3
  // correspond to 160 and -120 below, at 40 per step.
  QCOMPARE(Find<QLabel>("Label2")->text(), QString("4"));
  QCOMPARE(Find<QLabel>("Label4")->text(), QString("-3"));
  QCOMPARE(Find<QLabel>("Label6")->text(), QString("1"));
  QCOMPARE(Find<QLabel>("Label8")->text(), QString("1"));
  QCOMPARE(Status(), StatusText("atStart"));
  QCOMPARE(Combo()->currentText(), QString("1"));
  // The colour keys show the balls' colours in the frame.
  QCOMPARE(Find<ShapeCircle>("Shape1")->brushColor(), ToQColor(kBall1Colour));
  QCOMPARE(Find<ShapeCircle>("Shape1")->penColor(), ToQColor(kBall1Colour));
  QCOMPARE(Find<ShapeCircle>("Shape2")->brushColor(), ToQColor(kBall2Colour));
  QCOMPARE(Find<ShapeCircle>("Shape2")->penColor(), ToQColor(kBall2Colour));

  QString problem;
  // The returned state and the problem text are checked apart, as a state comes back even when the
  // controls contradict it.
  QCOMPARE(CurrentState(problem), State::SetUp);
  QVERIFY2(problem.isEmpty(), qPrintable(problem));
  QCOMPARE(form_->timer().interval(), kTimerPeriodMs);
  QCOMPARE(form_->timer().timerType(), Qt::PreciseTimer);
  QCOMPARE(Sim().v1, 160.0);
  QCOMPARE(Sim().v2, -120.0);
  QCOMPARE(Sim().e, 1.0);
}

void MainWindowTest::manualPageNamesTheColours() {
  // quelvar(1) is written by hand; its colours are the frame's.
  QFile page(QUELVAR_MANUAL_PAGE);
  QVERIFY(page.open(QIODevice::ReadOnly | QIODevice::Text));
  // The search is literal, so this sentence has to stand in the page on one line and without
  // markup inside it.
  const QString sentence = QString("Ball 1 (%1) starts on the left, ball 2 (%2) on the right")
                               .arg(QLatin1String(kBall1ColourName), QLatin1String(kBall2ColourName));
  QVERIFY2(QString::fromUtf8(page.readAll()).contains(sentence), qPrintable(sentence));
}

void MainWindowTest::firstFrameInView() {
  ImageView* view = Find<ImageView>("wykres1");
  // The window has drawn once by the time it is exposed, without any command or timer tick.
  QCOMPARE(view->framesDrawn(), 1);
  QCOMPARE(view->picture().size(), QSize(kViewWidth, kViewHeight));
  QCOMPARE(view->picture(), FirstFrameInView());
  // The view shows its picture unscaled.
  QCOMPARE(view->grab().toImage().convertToFormat(QImage::Format_RGB32), view->picture());
}

void MainWindowTest::viewShowsTheTracesFrames_data() {
  QTest::addColumn<int>("ticks");  // after Start; 0: the frame the window opens with
  QTest::newRow("as the window opens") << 0;
  QTest::newRow("first tick") << 1;
  QTest::newRow("tick 40") << 40;
  // Late enough for the balls to have met, so the velocities and texts after an impact are
  // compared too.
  QTest::newRow("tick 150, after the first impact") << 150;
}

void MainWindowTest::viewShowsTheTracesFrames() {
  // The window and quelvar-trace draw a step's frame with the same pixels:
  // the view shows its part of the trace's picture of the step.
  QFETCH(int, ticks);
  // Start followed by Stop leaves the Paused state: the timer is off but dt is still set. Direct
  // calls of rysunek() therefore move the balls by exactly the wanted number of steps.
  if (ticks > 0) {
    Command("Start1");
    Command("Stop11");  // no timer tick in between: each tick is drawn here
    for (int k = 0; k < ticks; ++k) form_->rysunek();
  }
  QTemporaryDir dir;
  QVERIFY(dir.isValid());
  const QString step = QString::number(ticks);
  // The same number serves as the frame to write and as the number of steps to run, so the trace
  // stops at the frame that is needed.
  QProcess trace;
  trace.start(QStringLiteral(QUELVAR_TRACE_PATH),
              {"--png-dir", dir.path(), "--frames", step, "--steps", step});
  QVERIFY(trace.waitForFinished(30000));
  QCOMPARE(trace.exitCode(), 0);
  // The number is padded with zeros to five digits: tick 40 is read from frame-00040.png.
  const QImage png(dir.filePath(QStringLiteral("frame-%1.png").arg(ticks, 5, 10, QChar('0'))));
  // A file that is missing or cannot be read gives a null image of size 0 x 0, which fails here
  // before the pixels are compared.
  QCOMPARE(png.size(), QSize(kFrameWidth, kFrameHeight));
  QCOMPARE(Find<ImageView>("wykres1")->picture(), InView(png.convertToFormat(QImage::Format_RGB32)));
}

void MainWindowTest::tabOrder() {
  QApplication::setActiveWindow(form_.get());
  QVERIFY(QTest::qWaitForWindowActive(form_.get()));
  // An editable combo box passes its focus to the line edit inside it. This maps that line edit
  // back to the combo box, so both count as one stop.
  const auto focused = [] {
    QWidget* w = QApplication::focusWidget();
    return w && qobject_cast<QComboBox*>(w->parentWidget()) ? w->parentWidget() : w;
  };
  QCOMPARE(focused(), static_cast<QWidget*>(Combo()));
  // Starts after the combo box and ends on it again, which shows that the Tab order is a closed
  // ring of these five controls.
  for (const char* name : {"suwakv1", "suwakv2", "suwakm1", "suwakm2", "cbox1"}) {
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(focused()->objectName(), QString(name));
  }
  for (QLabel* label : form_->findChildren<QLabel*>())
    QCOMPARE(label->focusPolicy(), Qt::NoFocus);
}

void MainWindowTest::controlGeometry_data() {
  QTest::addColumn<QString>("name");
  QTest::addColumn<QRect>("rect");
  QTest::addColumn<bool>("sizesToText");
  // One row per control, so a failure names the control and the others are still checked.
  for (const QJsonValue row : ReadTable("main_window_layout.json")["controls"].toArray()) {
    const QJsonObject c = row.toObject();
    const QString name = c["name"].toString();
    QTest::newRow(qPrintable(name)) << name
                                    << QRect(c["x"].toInt(), c["y"].toInt(), c["width"].toInt(), c["height"].toInt())
                                    << c["sizesToText"].toBool();
  }
}

void MainWindowTest::controlGeometry() {
  QFETCH(QString, name);
  QFETCH(QRect, rect);
  QFETCH(bool, sizesToText);
  const QWidget* control = Find<QWidget>(qPrintable(name));
  QCOMPARE(control->parentWidget(), form_->centralWidget());
  // For controls that do not follow their text, position and size must both match the table.
  if (!sizesToText) {
    QCOMPARE(control->geometry(), rect);
    return;
  }
  // Sized to its text, which fits whole.
  const auto* label = qobject_cast<const QLabel*>(control);
  // The table's size is not used for these, as it would change with the font, so just the corner
  // is compared. Rows marked sizesToText must name labels, since the cast above gives null for
  // other widgets.
  QCOMPARE(control->pos(), rect.topLeft());
  QCOMPARE(control->size(), label->sizeHint());
}

void MainWindowTest::fonts_data() {
  QTest::addColumn<QString>("name");
  QTest::addColumn<QString>("family");
  QTest::addColumn<int>("pixels");
  QTest::addColumn<bool>("bold");
  // Takes the family by its Windows name; fonts() translates it with DesktopFamily() before
  // comparing.
  const auto row = [](const char* name, const char* family, int pixels, bool bold) {
    QTest::newRow(name) << QString(name) << QString(family) << pixels << bold;
  };
  row("opis1", "MS Sans Serif", 11, true);
  row("opis3", "MS Sans Serif", 11, true);
  row("Label1", "Arial", 12, false);
  row("Label8", "Arial", 12, false);
  row("StaticText1", "MS Sans Serif", 11, false);
  row("cbox1", "MS Sans Serif", 11, false);
}

void MainWindowTest::fonts() {
  QFETCH(QString, name);
  QFETCH(QString, family);
  QFETCH(int, pixels);
  QFETCH(bool, bold);
  const QFont font = Find<QWidget>(qPrintable(name))->font();
  // The first family is the preferred one, and value(0) returns an empty string if the font lists
  // none.
  QCOMPARE(font.families().value(0), DesktopFamily(family));
  QCOMPARE(font.pixelSize(), pixels);
  QCOMPARE(font.bold(), bold);
  // Every fixed text fits its box in the family the desktop substitutes.
  if (auto* label = qobject_cast<QLabel*>(Find<QWidget>(qPrintable(name))))
    QVERIFY2(label->sizeHint().width() <= label->width(),
             qPrintable(QString("needs %1").arg(label->sizeHint().width())));
}

void MainWindowTest::menuBar() {
  QStringList bar;
  for (QAction* action : form_->menuBar()->actions()) {
    bar << action->text();
    QVERIFY(action->shortcut().isEmpty());
  }
  // Fixes the order and the number of entries, on which the indexes 0 to 4 below depend.
  QCOMPARE(bar, QStringList({"Start", "Stop", "Restart", "Exit", "Help"}));
  QVERIFY(!form_->menuBar()->isNativeMenuBar());
  // The first four entries act as soon as they are clicked; they open no menu.
  for (int i = 0; i < 4; ++i) QVERIFY(!form_->menuBar()->actions()[i]->menu());
  QMenu* help = form_->menuBar()->actions()[4]->menu();
  QVERIFY(help);
  QStringList items;
  for (QAction* action : help->actions()) items << action->text();
  QCOMPARE(items, QStringList({"Contents", "About"}));
}

void MainWindowTest::trackBarKeys_data() {
  QTest::addColumn<QString>("bar");
  QTest::addColumn<QString>("label");
  QTest::addColumn<int>("key");
  QTest::addColumn<int>("presses");
  QTest::addColumn<int>("position");
  // The rows count from the opening positions 4, -3, 1 and 1. An arrow key moves by 1 and a page
  // key by 2, with the page-down key lowering the value: 4 becomes 2.
  QTest::newRow("v1 right") << "suwakv1" << "Label2" << int(Qt::Key_Right) << 1 << 5;
  QTest::newRow("v1 page down") << "suwakv1" << "Label2" << int(Qt::Key_PageDown) << 1 << 2;
  // Two presses reach the end at 6, and the other two leave the bar there.
  QTest::newRow("v1 right past the end") << "suwakv1" << "Label2" << int(Qt::Key_Right) << 4 << 6;
  QTest::newRow("v2 home") << "suwakv2" << "Label4" << int(Qt::Key_Home) << 1 << -6;
  QTest::newRow("v2 page up") << "suwakv2" << "Label4" << int(Qt::Key_PageUp) << 1 << -1;
  // Three steps from 1 give 4, for which trackBarKeys() expects a radius of 3 * 4 + 12 = 24.
  QTest::newRow("m1 up") << "suwakm1" << "Label6" << int(Qt::Key_Up) << 3 << 4;
  QTest::newRow("m1 left at the minimum") << "suwakm1" << "Label6" << int(Qt::Key_Left) << 2 << 1;
  QTest::newRow("m2 end") << "suwakm2" << "Label8" << int(Qt::Key_End) << 1 << 5;
  QTest::newRow("m2 down at the minimum") << "suwakm2" << "Label8" << int(Qt::Key_Down) << 1 << 1;
}

void MainWindowTest::trackBarKeys() {
  QFETCH(QString, bar);
  QFETCH(QString, label);
  QFETCH(int, key);
  QFETCH(int, presses);
  QFETCH(int, position);
  QSlider* slider = Bar(qPrintable(bar));
  // Taken before the first press, so the count further down covers exactly the presses of this
  // row.
  const int frames = FramesDrawn();
  for (int i = 0; i < presses; ++i) QTest::keyClick(slider, Qt::Key(key));
  QCOMPARE(slider->value(), position);
  QCOMPARE(Find<QLabel>(qPrintable(label))->text(), QString::number(position));
  // Every press redraws, also one that leaves the position where it was.
  QCOMPARE(FramesDrawn(), frames + presses);
  // One position is 40 units of velocity, so position 5 gives 200 and position -6 gives -240.
  if (bar == "suwakv1") QCOMPARE(Sim().v1, position * 40.0);
  if (bar == "suwakv2") QCOMPARE(Sim().v2, position * 40.0);
  if (bar == "suwakm1") {
    QCOMPARE(Sim().m1, position);
    QCOMPARE(Sim().r1, 3 * position + 12);
  }
  if (bar == "suwakm2") {
    QCOMPARE(Sim().m2, position);
    QCOMPARE(Sim().r2, 3 * position + 12);
  }
}

void MainWindowTest::trackBarMouse() {
  QSlider* slider = Bar("suwakv2");
  const int frames = FramesDrawn();
  // A click on the groove right of the thumb pages towards it.
  const int grooveY = TrackBarPart(slider, QStyle::SC_SliderGroove).center().y();
  // Eight pixels from the right edge lies well to the right of the thumb at -3. One page of 2
  // takes it to -1, and the velocity to -1 * 40 = -40.
  QTest::mouseClick(slider, Qt::LeftButton, {}, QPoint(slider->width() - 8, grooveY));
  QCOMPARE(slider->value(), -1);
  QCOMPARE(Sim().v2, -40.0);
  QVERIFY(FramesDrawn() > frames);
  // A drag of the thumb runs the handler for each step it takes.
  QSlider* mass = Bar("suwakm1");
  // Asked of the style rather than computed, because a press beside the thumb would page instead
  // of starting a drag.
  const QPoint thumb = TrackBarPart(mass, QStyle::SC_SliderHandle).center();
  const int before = FramesDrawn();
  QTest::mousePress(mass, Qt::LeftButton, {}, thumb);
  // Moves in small steps of 6 pixels, so that the thumb passes through the positions in between
  // instead of jumping to the end.
  for (int x = thumb.x(); x <= mass->width() - 4; x += 6) QTest::mouseMove(mass, QPoint(x, thumb.y()));
  QTest::mouseRelease(mass, Qt::LeftButton, {}, QPoint(mass->width() - 4, thumb.y()));
  QCOMPARE(mass->value(), 5);
  QCOMPARE(Sim().m1, 5);
  QCOMPARE(Find<QLabel>("Label6")->text(), QString("5"));
  // Going from 1 to 5 takes four steps, each of them drawn. More frames are allowed, as some mouse
  // events may leave the position unchanged.
  QVERIFY(FramesDrawn() >= before + 4);
}

void MainWindowTest::positionSetByProgramRunsNoHandler() {
  const int frames = FramesDrawn();
  // setValue() emits valueChanged(), so this would fail if the handler were connected to that
  // signal instead of to the user's actions.
  Bar("suwakv1")->setValue(-2);
  QCOMPARE(FramesDrawn(), frames);
  QCOMPARE(Sim().v1, 160.0);
  QCOMPARE(Find<QLabel>("Label2")->text(), QString("4"));
}

void MainWindowTest::comboBoxTyping_data() {
  QTest::addColumn<QString>("first");  // chosen before, from the list
  QTest::addColumn<QString>("keys");   // typed over the selected text
  QTest::addColumn<QString>("text");
  QTest::addColumn<double>("e");
  for (const QJsonValue row : ReadTable("combo_box_typing.json")["rows"].toArray()) {
    const QJsonObject r = row.toObject();
    QTest::newRow(qPrintable(r["name"].toString()))
        << r["first"].toString() << r["keys"].toString() << r["text"].toString() << r["e"].toDouble();
  }
}

void MainWindowTest::comboBoxTyping() {
  QFETCH(QString, first);
  QFETCH(QString, keys);
  QFETCH(QString, text);
  QFETCH(double, e);
  QComboBox* combo = Combo();
  const int index = combo->findText(first);
  QVERIFY(index >= 0);
  // setCurrentIndex() does not emit activated(), the signal of a user's choice, so the next line
  // sends it by hand.
  combo->setCurrentIndex(index);
  emit combo->activated(index);  // as a pick from the list does
  // The five items run from 0 to 1 in quarters, so the index gives the value: index 3 stands for
  // 0.75.
  QCOMPARE(Sim().e, index * 0.25);
  // With the old text selected, the first character typed replaces it instead of being added to
  // it.
  combo->lineEdit()->selectAll();
  TypeIntoCombo(keys);
  QCOMPARE(combo->currentText(), text);
  QCOMPARE(Sim().e, e);
  QCOMPARE(combo->count(), 5);  // typing never adds items
}

void MainWindowTest::timerTicksAdvanceTheRun() {
  Command("Start1");
  const int frames = FramesDrawn();
  // The one wait for real ticks in this test: the macro keeps the event loop running until five
  // more frames are drawn or two seconds have passed.
  QTRY_VERIFY_WITH_TIMEOUT(FramesDrawn() >= frames + 5, 2000);
  // Ball 1 starts at 160 and moves right, ball 2 starts at 400 and moves left, so each must have
  // left its place towards the other.
  QVERIFY(Sim().x1 > 160.0);
  QVERIFY(Sim().x2 < 400.0);
  QVERIFY(Find<ImageView>("wykres1")->picture() != FirstFrameInView());
}

void MainWindowTest::stateTable_data() {
  QTest::addColumn<QStringList>("setup");  // commands that reach the first state
  QTest::addColumn<State>("from");
  QTest::addColumn<QString>("command");
  QTest::addColumn<State>("to");
  QTest::addColumn<QString>("status");
  const QHash<QString, State> states = {{"Set-up", State::SetUp},
                                        {"Running", State::Running},
                                        {"Paused", State::Paused},
                                        {"Frozen", State::Frozen}};
  const QJsonObject table = ReadTable("main_window_states.json");
  const QJsonObject statuses = table["statuses"].toObject();
  for (const QJsonValue row : table["transitions"].toArray()) {
    const QJsonObject t = row.toObject();
    QStringList setup;
    for (const QJsonValue command : t["setup"].toArray()) setup << command.toString();
    // Looks up a state by the name in the table. QHash::value() would quietly turn an unknown name
    // into the first enumerator, SetUp, so unknown names stop the program.
    const auto state = [&](const char* key) {
      const QString name = t[key].toString();
      if (!states.contains(name)) qFatal("main_window_states.json: no state %s", qPrintable(name));
      return states.value(name);
    };
    const State from = state("from"), to = state("to");
    // The setup commands are part of the row name because one state can be reached in several
    // ways.
    QTest::addRow("%s via '%s', %s", Name(from), qPrintable(setup.join(' ')), qPrintable(t["command"].toString()))
        << setup << from << t["command"].toString() << to << statuses[t["status"].toString()].toString();
  }
}

void MainWindowTest::stateTable() {
  QFETCH(QStringList, setup);
  QFETCH(State, from);
  QFETCH(QString, command);
  QFETCH(State, to);
  QFETCH(QString, status);
  for (const QString& c : setup) Command(qPrintable(c));
  QString problem;
  // A problem found here is still in the string after the second call, so the QVERIFY2 below
  // covers both states.
  QCOMPARE(CurrentState(problem), from);
  Command(qPrintable(command));
  QCOMPARE(CurrentState(problem), to);
  QVERIFY2(problem.isEmpty(), qPrintable(problem));
  QCOMPARE(Status(), status);
  // After a restart the balls are back at their starting places and no impact is recorded,
  // whatever state the command came from.
  if (command == "Wyczysc1") {
    QCOMPARE(Sim().x1, 160.0);
    QCOMPARE(Sim().x2, 400.0);
    QCOMPARE(Sim().hit, 0);
  }
}

void MainWindowTest::stopThenStartResumes() {
  Command("Start1");
  // Ball 1 gets from 160 to about 267 and ball 2 from 400 to about 320. They are still some 53
  // apart with radii of 15 each, so the step checked at the end is free of an impact.
  for (int i = 0; i < 20; ++i) form_->rysunek();  // as twenty ticks do
  Command("Stop11");
  // A copy, since Sim() refers to the state that goes on changing.
  const SimState paused = Sim();
  // Runs the event loop for a while, so that a timer still active would tick and move the ball.
  QTest::qWait(100);
  QCOMPARE(Sim().x1, paused.x1);
  Command("Start1");
  // The second Start continues from where the ball stopped: it neither moves it nor puts it back
  // to 160.
  QCOMPARE(Sim().x1, paused.x1);
  QCOMPARE(Sim().v1, paused.v1);
  form_->rysunek();
  // The paused copy still holds the run's dt, as Stop halts the timer without clearing the time
  // step.
  QCOMPARE(Sim().x1, paused.x1 + paused.v1 * paused.dt);
}

void MainWindowTest::startTwiceChangesNothing() {
  Command("Start1");
  form_->rysunek();
  // Copied after one step, so that a second Start which reset the balls would show up as a changed
  // x1.
  const SimState once = Sim();
  const int frames = FramesDrawn();
  Command("Start1");
  QCOMPARE(Sim().x1, once.x1);
  QCOMPARE(Sim().dt, once.dt);
  // The command itself draws nothing when the run is already going. No events are processed in
  // between, so no tick can add a frame.
  QCOMPARE(FramesDrawn(), frames);
  QVERIFY(form_->timer().isActive());
  QCOMPARE(Status(), StatusText("running"));
}

void MainWindowTest::restartKeepsComboBoxRestitution() {
  Combo()->lineEdit()->selectAll();
  TypeIntoCombo("0.5");
  QCOMPARE(Sim().e, 0.5);
  Command("Start1");
  // Restart puts back the balls but takes the restitution from the combo box, not from the opening
  // value of 1.
  Command("Wyczysc1");
  QCOMPARE(Combo()->currentText(), QString("0.5"));
  QCOMPARE(Sim().e, 0.5);
  // A text that names no item leaves the last item's value in force.
  Combo()->lineEdit()->selectAll();
  TypeIntoCombo("x");
  Command("Wyczysc1");
  QCOMPARE(Sim().e, 0.5);
}

void MainWindowTest::restartWhileRunningThenMassChange() {
  Command("Start1");
  for (int i = 0; i < 10; ++i) form_->rysunek();
  // Restarting during a run leads to the Frozen state: the timer stays on while dt is 0, and the
  // controls accept input again.
  Command("Wyczysc1");
  const int frames = FramesDrawn();
  QTest::keyClick(Bar("suwakm1"), Qt::Key_Right);
  QCOMPARE(Find<QLabel>("Label6")->text(), QString("2"));
  // Mass 2 gives a radius of 3 * 2 + 12 = 18.
  QCOMPARE(Sim().r1, 18);
  QCOMPARE(FramesDrawn(), frames + 1);
  // The timer goes on; the balls stand still until the next Start.
  QTRY_VERIFY_WITH_TIMEOUT(FramesDrawn() >= frames + 4, 2000);
  QCOMPARE(Sim().x1, 160.0);
  QCOMPARE(Sim().x2, 400.0);
}

void MainWindowTest::exitEndsWithStatusZero() {
  Command("Start1");
  QAction* exit = Find<QAction>("Koniec1");
  if (QTest::currentTestFailed()) return;  // nothing would end the event loop
  // The exit has to happen inside exec(), because quitting before the event loop starts has no
  // effect on it.
  QTimer::singleShot(50, this, [exit] { exit->trigger(); });
  QCOMPARE(QApplication::exec(), 0);
}

void MainWindowTest::randomUserActions_data() {
  QTest::addColumn<quint32>("seed");
  // Setting the variable replaces the fixed seeds with a single run, which is how a reported
  // failure is played again. Text that is not a number counts as seed 0.
  const QByteArray fromEnvironment = qgetenv("QUELVAR_SEED");
  if (!fromEnvironment.isEmpty()) {
    QTest::newRow("seed from QUELVAR_SEED") << fromEnvironment.toUInt();
    return;
  }
  for (quint32 seed : {1u, 2u, 3u, 20261216u}) QTest::addRow("seed %u", seed) << seed;
}

// Plays 3000 random actions on one window and checks the rules that must hold after each. A seed
// fixes the whole sequence, but each draw shifts those after it, so adding or reordering draws
// changes what an old seed replays.
void MainWindowTest::randomUserActions() {
  QFETCH(quint32, seed);
  QRandomGenerator random(seed);
  const char* bars[] = {"suwakv1", "suwakv2", "suwakm1", "suwakm2"};
  // Same order as bars: labels[i] shows the position of bars[i].
  const char* labels[] = {"Label2", "Label4", "Label6", "Label8"};
  const Qt::Key keys[] = {Qt::Key_Left, Qt::Key_Right, Qt::Key_Up, Qt::Key_Down,
                          Qt::Key_PageUp, Qt::Key_PageDown, Qt::Key_Home, Qt::Key_End};
  // Written in the key codes of TypeIntoCombo(). The "x" makes texts that match no item, and "<"
  // can repair them again.
  const QString typed[] = {"0", ".", "2", "5", "7", "1", "x", "<", "^", "v"};
  const char* commands[] = {"Start1", "Stop11", "Wyczysc1"};
  QString lastAction;
  int impacts = 0;
  // Captures lastAction by reference, so the message names the action just done and not the one
  // known when the lambda was made.
  const auto fail = [&](int step, const QString& what) {
    return ReplayMessage(seed, step, lastAction, what);
  };

  for (int step = 0; step < 3000; ++step) {
    // Of the ten values, 0 to 3 press a key on a track bar, 4 and 5 type into the combo box, 6 and
    // 7 give a command, and 8 and 9 run timer ticks.
    const quint32 kind = random.bounded(10);
    if (kind < 4) {
      const int bar = random.bounded(4);
      const Qt::Key key = keys[random.bounded(8)];
      lastAction = QString("%1 key %2").arg(bars[bar]).arg(key);
      QTest::keyClick(Bar(bars[bar]), key);
    } else if (kind < 6) {
      QString text;
      // The upper bound is exclusive, so one to three keys are typed.
      for (quint32 n = random.bounded(1, 4); n > 0; --n) text += typed[random.bounded(10)];
      // Half of the time the text is replaced, otherwise the keys go into what earlier actions
      // left there.
      if (random.bounded(2)) Combo()->lineEdit()->selectAll();
      lastAction = "combo box '" + text + "'";
      TypeIntoCombo(text);
    } else if (kind < 8) {
      lastAction = commands[random.bounded(3)];
      Command(qPrintable(lastAction));
    } else {
      lastAction = "timer ticks";
      // Up to 15 ticks, called directly so that the run does not depend on real time. With the
      // timer off, in Set-up and Paused, nothing is called, as no tick would come.
      for (quint32 n = random.bounded(1, 16); n > 0 && form_->timer().isActive(); --n) form_->rysunek();
    }

    QString problem;
    const State state = CurrentState(problem);
    QUELVAR_VERIFY_OR_TELL(problem.isEmpty(), fail(step, problem));
    const SimState& s = Sim();
    // Counts the actions that end with the flag at 1 rather than every impact, which is enough for
    // the final check that some occurred.
    if (s.hit == 1) ++impacts;
    // Tested before the bound below, so that an infinite or undefined velocity is reported as such
    // and not as merely too large.
    QUELVAR_VERIFY_OR_TELL(std::isfinite(s.v1) && std::isfinite(s.v2),
                           fail(step, "velocity not finite"));
    QUELVAR_VERIFY_OR_TELL(std::fabs(s.v1) <= 20 * s.scale && std::fabs(s.v2) <= 20 * s.scale,
                           fail(step, QString("velocities %1 %2").arg(s.v1).arg(s.v2)));
    // Quarters are exact in binary, so comparing with == is sound here.
    QUELVAR_VERIFY_OR_TELL(s.e == 0 || s.e == 0.25 || s.e == 0.5 || s.e == 0.75 || s.e == 1,
                           fail(step, QString("e %1").arg(s.e)));
    const int item = Combo()->findText(Combo()->currentText());
    // findText() returns -1 for a text that is no item. In that case e keeps the value of an
    // earlier item, and there is nothing to compare it with.
    if (item >= 0)
      QUELVAR_VERIFY_OR_TELL(s.e == item * 0.25, fail(step, "e differs from the combo box"));
    for (int i = 0; i < 4; ++i)
      QUELVAR_VERIFY_OR_TELL(
          Find<QLabel>(labels[i])->text() == QString::number(Bar(bars[i])->value()),
          fail(step, QString("%1 shows %2").arg(labels[i], Find<QLabel>(labels[i])->text())));
    // Holds in every state: the masses follow the track bars even when the balls are stopped.
    QUELVAR_VERIFY_OR_TELL(s.m1 == Bar("suwakm1")->value() && s.m2 == Bar("suwakm2")->value(),
                           fail(step, "masses"));
    QUELVAR_VERIFY_OR_TELL(s.r1 == 3 * s.m1 + 12 && s.r2 == 3 * s.m2 + 12, fail(step, "radii"));
    // Left out while running or paused, because moving and colliding change the positions and
    // velocities there.
    if (state == State::SetUp || state == State::Frozen) {
      // Nothing has moved since the last restart, and the velocities are
      // the track bars'.
      QUELVAR_VERIFY_OR_TELL(s.x1 == 160.0 && s.x2 == 400.0, fail(step, "balls moved while stopped"));
      QUELVAR_VERIFY_OR_TELL(
          s.v1 == Bar("suwakv1")->value() * 40.0 && s.v2 == Bar("suwakv2")->value() * 40.0,
          fail(step, "velocities differ from the track bars"));
    }
  }
  // Without an impact in the run, the checks above would have said nothing about the velocities
  // after a collision.
  QVERIFY2(impacts > 0, "the actions never led to an impact");
}

void MainWindowTest::randomRunFailureMessage() {
  // The whole text, read after the call that made it has returned.
  const QByteArray message = ReplayMessage(7, 12, "Start1", "masses");
  // Fixes the order of seed, action number, action and problem, and the variable name that
  // randomUserActions_data() reads.
  QCOMPARE(message, QByteArray("seed 7, action 12 (Start1): masses -- replay with QUELVAR_SEED=7"));
  // Made only for a check that fails: thousands of checks pass per run.
  int made = 0;
  // Stands in for a costly message and counts how often it is built.
  const auto count = [&made] {
    ++made;
    return QByteArray("made");
  };
  // The condition holds, so the macro must not evaluate its second argument; made would otherwise
  // be 1 at the next line.
  QUELVAR_VERIFY_OR_TELL(made == 0, count());
  QCOMPARE(made, 0);
}

QUELVAR_WIDGET_TEST_MAIN(MainWindowTest)

#include "test_main_window.moc"
