// The program itself in a real X session: a virtual X server of its own with
// a window manager, driven with xdotool as a user would.
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

#include "sim/Frame.h"

using namespace quelvar;

namespace {

QRgb ToQRgb(Rgb colour) { return qRgb(colour.r, colour.g, colour.b); }

// Runs a command to its end and gives its standard output.
QByteArray Run(const QString& program, const QStringList& args, const QProcessEnvironment& env,
               int* status = nullptr) {
  QProcess process;
  process.setProcessEnvironment(env);
  process.start(program, args);
  process.waitForFinished(20000);
  if (status) *status = process.exitCode();
  return process.readAllStandardOutput();
}

// Horizontal centres of the texts on a menu bar in a screenshot: runs of
// columns holding dark pixels, separated by wider gaps than letters are.
QList<int> MenuTextCentres(const QImage& shot, int barHeight) {
  QList<int> centres;
  int start = -1, last = -1;
  for (int x = 0; x < shot.width(); ++x) {
    bool dark = false;
    for (int y = 2; y < barHeight - 2 && !dark; ++y) dark = qGray(shot.pixel(x, y)) < 100;
    if (!dark) continue;
    if (start >= 0 && x - last > 6) {
      centres << (start + last) / 2;
      start = -1;
    }
    if (start < 0) start = x;
    last = x;
  }
  if (start >= 0) centres << (start + last) / 2;
  return centres;
}

// How long the program, the X server and the window manager may take to
// show what a test waits for.
constexpr int kShowTimeoutMs = 20000;

}  // namespace

class WindowX11Test : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase();
  void cleanupTestCase();
  void init();
  void cleanup();
  void windowOnTheDesktop();
  void startAnimatesAndExitEndsWithZero();
  void closingTheWindowEnds();
  void contentsWindowOnTheDesktop();
  void commandLineReachesNoToolkitOption();

 private:
  // The ids of the windows that `xdotool search` finds with these
  // conditions, at once.
  QStringList Search(const QStringList& conditions);
  // The id of the visible window with this title (a regular expression),
  // once there is one; Quelvar's main window when no title is given. Empty
  // if none shows within kShowTimeoutMs. (Polled: xdotool's own --sync
  // wait has been seen to give up at once.)
  QString Window(const QString& title = "^Quelvar$");
  // The frame of a window, from the place of its inside within the frame;
  // the frame's right and bottom edges are as wide as its left one.
  QRect Frame(const QString& window);
  QImage Shot(const QString& window);
  // Whether the window manager has put its frame, with a title bar, around
  // the window.
  bool Framed(const QString& window);
  // Whether the window's frame is centred on the screen; `frame` is set to
  // the frame.
  bool Centred(const QString& window, QRect* frame);
  // The inside of Quelvar's main window once the window manager has framed
  // it, the program has centred it (it moves the window once the frame is
  // known) and painted the first frame into its view; the last picture
  // taken if that does not happen within kShowTimeoutMs.
  QImage ShownMainWindow(const QString& window);
  // How many windows of the program are visible (its menus are windows of
  // their own).
  int VisibleWindows();
  void Click(const QString& window, int x, int y);
  int WaitForExit();

  QProcessEnvironment env_;
  QProcess xvfb_, windowManager_, quelvar_;
  QTemporaryDir dir_;
};

void WindowX11Test::initTestCase() {
  for (const char* tool : {"Xvfb", "openbox", "xdotool", "xprop", "import"})
    if (QStandardPaths::findExecutable(tool).isEmpty())
      QSKIP(qPrintable(QString("%1 is not installed").arg(tool)));
  QString display;
  for (int n = 120; n < 220 && display.isEmpty(); ++n)
    if (!QFile::exists(QString("/tmp/.X%1-lock").arg(n)) &&
        !QFile::exists(QString("/tmp/.X11-unix/X%1").arg(n)))
      display = QString(":%1").arg(n);
  QVERIFY(!display.isEmpty());
  xvfb_.start("Xvfb", {display, "-screen", "0", "1280x1024x24", "-nolisten", "tcp", "-noreset"});
  QVERIFY(xvfb_.waitForStarted());
  QTRY_VERIFY_WITH_TIMEOUT(QFile::exists("/tmp/.X11-unix/X" + display.mid(1)), 10000);

  env_ = QProcessEnvironment::systemEnvironment();
  env_.insert("DISPLAY", display);
  env_.remove("QT_QPA_PLATFORM");
  env_.remove("WAYLAND_DISPLAY");
  env_.insert("XDG_RUNTIME_DIR", dir_.path());
  windowManager_.setProcessEnvironment(env_);
  windowManager_.start("openbox", {"--sm-disable"});
  QVERIFY(windowManager_.waitForStarted());
  // The manager announces itself on the root window once it manages windows.
  QTRY_VERIFY_WITH_TIMEOUT(
      Run("xprop", {"-root", "_NET_SUPPORTING_WM_CHECK"}, env_).contains("window id"), kShowTimeoutMs);
}

void WindowX11Test::cleanupTestCase() {
  for (QProcess* p : {&windowManager_, &xvfb_}) {
    p->terminate();
    p->waitForFinished(5000);
  }
}

void WindowX11Test::init() {
  quelvar_.setProcessEnvironment(env_);
  quelvar_.start(QUELVAR_PATH, {});
  QVERIFY(quelvar_.waitForStarted());
}

void WindowX11Test::cleanup() {
  if (quelvar_.state() != QProcess::NotRunning) {
    quelvar_.kill();
    quelvar_.waitForFinished(5000);
  }
}

QStringList WindowX11Test::Search(const QStringList& conditions) {
  const QByteArray ids = Run("xdotool", QStringList{"search"} + conditions, env_);
  return QString::fromLatin1(ids).split('\n', Qt::SkipEmptyParts);
}

QString WindowX11Test::Window(const QString& title) {
  QString id;
  QDeadlineTimer deadline(kShowTimeoutMs);
  while ((id = Search({"--onlyvisible", "--name", title}).value(0)).isEmpty() && !deadline.hasExpired())
    QTest::qWait(50);
  if (id.isEmpty())
    qWarning("no window '%s'; quelvar %s: %s", qPrintable(title),
             quelvar_.state() == QProcess::Running ? "running" : "ended",
             quelvar_.readAllStandardError().constData());
  return id;
}

QRect WindowX11Test::Frame(const QString& window) {
  const QByteArray info = Run("xwininfo", {"-id", window}, env_);
  const auto field = [&](const char* name) {
    const auto match = QRegularExpression(QString("%1:\\s+(-?\\d+)").arg(name)).match(info);
    return match.captured(1).toInt();
  };
  const int border = field("Relative upper-left X"), title = field("Relative upper-left Y");
  return QRect(field("Absolute upper-left X") - border, field("Absolute upper-left Y") - title,
               field("Width") + 2 * border, field("Height") + title + border);
}

QImage WindowX11Test::Shot(const QString& window) {
  const QString path = dir_.filePath("shot.png");
  QFile::remove(path);
  Run("import", {"-window", window, path}, env_);
  return QImage(path).convertToFormat(QImage::Format_RGB32);
}

bool WindowX11Test::Framed(const QString& window) {
  const QByteArray info = Run("xwininfo", {"-id", window}, env_);
  const auto match = QRegularExpression("Relative upper-left Y:\\s+(-?\\d+)").match(info);
  return match.hasMatch() && match.captured(1).toInt() > 0;
}

bool WindowX11Test::Centred(const QString& window, QRect* frame) {
  *frame = Frame(window);
  return qAbs(frame->center().x() - 640) <= 1 && qAbs(frame->center().y() - 512) <= 1;
}

QImage WindowX11Test::ShownMainWindow(const QString& window) {
  QImage shot;
  const auto shown = [&] {
    QRect frame;
    if (!Framed(window) || !Centred(window, &frame)) return false;
    shot = Shot(window);
    // The view's silver margin, left of the track.
    const QPoint margin(8 + 20, 187 + shot.height() - 397 + 100);
    return shot.valid(margin) && shot.pixel(margin) == qRgb(0xC0, 0xC0, 0xC0);
  };
  QDeadlineTimer deadline(kShowTimeoutMs);
  while (!shown() && !deadline.hasExpired()) QTest::qWait(50);
  return shot;
}

int WindowX11Test::VisibleWindows() {
  return Search({"--onlyvisible", "--pid", QString::number(quelvar_.processId())}).size();
}

void WindowX11Test::Click(const QString& window, int x, int y) {
  Run("xdotool", {"mousemove", "--window", window, QString::number(x), QString::number(y),
                  "click", "1"},
      env_);
}

int WindowX11Test::WaitForExit() {
  if (!quelvar_.waitForFinished(5000)) return -1;
  const int status = quelvar_.exitStatus() == QProcess::NormalExit ? quelvar_.exitCode() : -1;
  if (status != 0) qWarning("quelvar: %s", quelvar_.readAllStandardError().constData());
  return status;
}

void WindowX11Test::windowOnTheDesktop() {
  const QString window = Window();
  QVERIFY(!window.isEmpty());
  const QImage shot = ShownMainWindow(window);
  // The client area: 615 wide, 397 high below the menu bar.
  const QByteArray geometry = Run("xdotool", {"getwindowgeometry", "--shell", window}, env_);
  const auto value = [&](const char* key) {
    const auto match = QRegularExpression(QString("%1=(-?\\d+)").arg(key)).match(geometry);
    return match.captured(1).toInt();
  };
  QCOMPARE(value("WIDTH"), 615);
  const int menuBar = value("HEIGHT") - 397;
  QVERIFY2(menuBar >= 15 && menuBar <= 40, qPrintable(QString::number(menuBar)));
  // Its size is fixed: the window manager is told the same minimum and
  // maximum.
  const QByteArray hints = Run("xprop", {"-id", window, "WM_NORMAL_HINTS"}, env_);
  const QString size = QString("615 by %1").arg(value("HEIGHT"));
  QVERIFY2(hints.contains(("minimum size: " + size).toLatin1()) &&
               hints.contains(("maximum size: " + size).toLatin1()),
           hints.constData());
  // Centred on the screen, its frame included.
  QRect frame;
  QTRY_VERIFY2_WITH_TIMEOUT(Centred(window, &frame),
                            qPrintable(QString("frame %1,%2 %3x%4").arg(frame.x()).arg(frame.y())
                                           .arg(frame.width()).arg(frame.height())),
                            kShowTimeoutMs);

  // The first frame in the view: silver margin, white track, ball 1's rim
  // at x 145 and ball 2's at x 414 on the line y 110.
  const QPoint view(8, 187 + menuBar);
  QCOMPARE(shot.pixel(view + QPoint(20, 100)), ToQRgb(kSilver));
  QCOMPARE(shot.pixel(view + QPoint(300, 150)), ToQRgb(kWhite));
  QCOMPARE(shot.pixel(view + QPoint(145, 110)), ToQRgb(kBall1Colour));
  QCOMPARE(shot.pixel(view + QPoint(414, 110)), ToQRgb(kBall2Colour));
}

void WindowX11Test::startAnimatesAndExitEndsWithZero() {
  const QString window = Window();
  QVERIFY(!window.isEmpty());
  const QImage before = ShownMainWindow(window);
  const QList<int> items = MenuTextCentres(before, before.height() - 397);
  QCOMPARE(items.size(), 5);
  Click(window, items[0], 8);  // Start
  // The balls move in the view.
  QImage running;
  const auto viewChanged = [&] {
    running = Shot(window);
    const QRect view(8, before.height() - 397 + 187, kViewWidth, kViewHeight);
    return running.size() == before.size() && running.copy(view) != before.copy(view);
  };
  QTRY_VERIFY_WITH_TIMEOUT(viewChanged(), kShowTimeoutMs);
  QVERIFY(!running.isNull());
  QVERIFY(running != before);
  // Start, Stop, Restart, Exit, Help: Exit is the fourth.
  Click(window, items[3], 8);
  QCOMPARE(WaitForExit(), 0);
}

void WindowX11Test::closingTheWindowEnds() {
  const QString window = Window();
  QVERIFY(!window.isEmpty());
  ShownMainWindow(window);
  Run("xdotool", {"windowactivate", "--sync", window}, env_);
  // Pressed on the active window, as a user does. Sent to this window by
  // name, the key releases that follow its closing fail to go, Alt and F4
  // stay held down, and the next test's window closes once it is active.
  Run("xdotool", {"key", "alt+F4"}, env_);
  QCOMPARE(WaitForExit(), 0);
}

void WindowX11Test::contentsWindowOnTheDesktop() {
  const QString window = Window();
  QVERIFY(!window.isEmpty());
  const QImage shot = ShownMainWindow(window);
  const QList<int> items = MenuTextCentres(shot, shot.height() - 397);
  QCOMPARE(items.size(), 5);
  Run("xdotool", {"windowactivate", "--sync", window}, env_);
  const int windows = VisibleWindows();
  Click(window, items[4], 8);  // Help
  QTRY_VERIFY_WITH_TIMEOUT(VisibleWindows() > windows, kShowTimeoutMs);  // its menu is open
  Click(window, items[4], shot.height() - 397 + 12);  // Contents, first in the menu
  const QString contents = Window("^Quelvar - contents$");
  QVERIFY(!contents.isEmpty());
  QTRY_VERIFY_WITH_TIMEOUT(Framed(contents), kShowTimeoutMs);
  const QByteArray info = Run("xwininfo", {"-id", contents}, env_);
  QVERIFY2(info.contains("Width: 421") && info.contains("Height: 317"), info.constData());
  QRect frame;
  QTRY_VERIFY2_WITH_TIMEOUT(Centred(contents, &frame),
                            qPrintable(QString("frame %1,%2 %3x%4").arg(frame.x()).arg(frame.y())
                                           .arg(frame.width()).arg(frame.height())),
                            kShowTimeoutMs);
  // Its OK button closes it. (The keys are tested without a window manager:
  // here a key pressed before the manager's focus change has reached the
  // program would be lost.)
  const auto open = [&] { return !Search({"--onlyvisible", "--name", "^Quelvar - contents$"}).isEmpty(); };
  Click(contents, 199 + 75 / 2, 284 + 25 / 2);
  QTRY_VERIFY_WITH_TIMEOUT(!open(), 5000);
  QCOMPARE(quelvar_.state(), QProcess::Running);
}

void WindowX11Test::commandLineReachesNoToolkitOption() {
  // Qt would mirror the whole window for -reverse; the program passes it no
  // argument, so the window is the ordinary one: its menu starts on the
  // left and the view is where the left-to-right layout puts it.
  cleanup();
  quelvar_.start(QUELVAR_PATH, {"-reverse"});
  QVERIFY(quelvar_.waitForStarted());
  const QString window = Window();
  QVERIFY(!window.isEmpty());
  QTest::qWait(300);
  const QImage shot = Shot(window);
  const int menuBar = shot.height() - 397;
  const QList<int> items = MenuTextCentres(shot, menuBar);
  QCOMPARE(items.size(), 5);
  QVERIFY2(items.first() < 40, qPrintable(QString::number(items.first())));
  const QPoint view(8, 187 + menuBar);
  QCOMPARE(shot.pixel(view + QPoint(20, 100)), ToQRgb(kSilver));
  QCOMPARE(shot.pixel(view + QPoint(145, 110)), ToQRgb(kBall1Colour));
  QCOMPARE(shot.pixel(view + QPoint(414, 110)), ToQRgb(kBall2Colour));
}

QTEST_GUILESS_MAIN(WindowX11Test)
#include "test_window_x11.moc"
