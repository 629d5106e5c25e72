// Which drawing calls a frame is composed of, in which order.
#include <QtTest>

#include "sim/Frame.h"
#include "tests/support/RecordingCanvas.h"

using namespace quelvar;

namespace {

// The state is passed by reference because ComposeFrame() writes to it; callers look at the arrow
// tips and the direction afterwards.
std::vector<std::string> Compose(SimState& s, const std::string& separator = ".") {
  RecordingCanvas canvas;
  ComposeFrame(s, canvas, separator);
  return canvas.calls;
}

// With a QStringList, QCOMPARE reports the index and the text of the first call that differs.
QStringList ToQt(const std::vector<std::string>& lines) {
  QStringList list;
  for (const auto& line : lines) list << QString::fromStdString(line);
  return list;
}

// The calls that draw one ball and its arrow, from the pen colour on.
QStringList BallCalls(const QStringList& calls, const QString& rim) {
  // The background uses other pen colours, so the first match is the ball's own. The slice ends
  // before the next pen or font call: ball 1 ends at ball 2's PenColor, ball 2 at FontHeight.
  const int from = calls.indexOf("PenColor " + rim);
  int to = from + 1;
  while (to < calls.size() && !calls[to].startsWith("PenColor") && !calls[to].startsWith("Font"))
    ++to;
  return calls.mid(from, to - from);
}

}  // namespace

class FrameCallsTest : public QObject {
  Q_OBJECT

 private slots:
  void firstFrame();
  void stepRunsAfterBackgroundBeforeBalls();
  void arrow_data();
  void arrow();
  void velocityTexts_data();
  void velocityTexts();
};

void FrameCallsTest::firstFrame() {
  SimState s;
  InitState(s, 4, -3, 1, 1);
  // Ball 1 has its centre at 160 and radius 15, hence 145 to 175. Its 4 units are 160 pixels per
  // second and the shaft is a quarter of that, so the tip is at 160 + 40 = 200; the head reaches 7
  // pixels further and 4 to either side. For ball 2 the shaft is -30, from 400 to 370. The run
  // isn't started, so the balls stay at their start positions.
  const QStringList expected = {
      "CreatePicture 620 200", "PenColor C0C0C0", "BrushColor C0C0C0", "Rectangle 0 0 620 200",
      "PenWidth 1", "PenColor C0C0C0", "BrushColor FFFFFF", "Rectangle 40 0 560 200",
      "PenWidth 2",
      "PenColor FF0000", "Ellipse 145 95 175 125", "MoveTo 160 110", "LineTo 200 110",
      "LineTo 200 106", "Polygon 207 110 200 114 200 106",
      "PenColor 0000FF", "Ellipse 385 95 415 125", "MoveTo 400 110", "LineTo 370 110",
      "LineTo 370 106", "Polygon 363 110 370 114 370 106",
      "FontHeight 14", "FontColor FF0000", "TextOut 145 30 ' v1 = 4.00'",
      "FontColor 0000FF", "TextOut 350 30 ' v2 = -3.00'"};
  QCOMPARE(ToQt(Compose(s)), expected);
  QCOMPARE(s.tip1, 200);
  QCOMPARE(s.tip2, 370);
  QCOMPARE(s.dir, -1);  // left from ball 2, drawn last
}

void FrameCallsTest::stepRunsAfterBackgroundBeforeBalls() {
  SimState s;
  InitState(s, 4, -3, 1, 1);
  StartRun(s);
  RecordingCanvas canvas;
  // From here on the canvas notes x1 with each call, which shows between which two calls the step
  // ran.
  canvas.watched = &s;
  ComposeFrame(s, canvas, ".");
  const auto firstBall = std::find(canvas.calls.begin(), canvas.calls.end(), "PenColor FF0000");
  const size_t ballIndex = static_cast<size_t>(firstBall - canvas.calls.begin());
  QCOMPARE(canvas.calls[ballIndex - 1], std::string("PenWidth 2"));
  // An exact comparison is right here, because x1 must not have been touched yet.
  for (size_t i = 0; i < ballIndex; ++i) QCOMPARE(canvas.x1AtCall[i], 160.0);
  for (size_t i = ballIndex; i < canvas.calls.size(); ++i) QVERIFY(canvas.x1AtCall[i] > 160.0);
  QCOMPARE(s.px1, 165);
  // The ellipse is drawn around the new pixel position: 165 - 15 = 150 and 165 + 15 = 180.
  QCOMPARE(QString::fromStdString(canvas.calls[ballIndex + 1]), QString("Ellipse 150 95 180 125"));
  // The state's picture is the canvas while the frame is drawn, and no
  // longer afterwards.
  QVERIFY(std::all_of(canvas.drawnAsStatePicture.begin(), canvas.drawnAsStatePicture.end(),
                      [](bool b) { return b; }));
  QCOMPARE(s.frame, nullptr);
}

void FrameCallsTest::arrow_data() {
  QTest::addColumn<double>("x");  // centre of ball 1
  QTest::addColumn<double>("v");  // pixels per second
  QTest::addColumn<QStringList>("calls");
  // At exactly 0 the shaft is still drawn, with no length, but the stroke and the polygon of the
  // head are left out.
  QTest::newRow("at rest: no head") << 300.0 << 0.0
      << QStringList{"PenColor FF0000", "Ellipse 285 95 315 125", "MoveTo 300 110", "LineTo 300 110"};
  QTest::newRow("to the left: head points left") << 300.0 << -80.0
      << QStringList{"PenColor FF0000", "Ellipse 285 95 315 125", "MoveTo 300 110", "LineTo 280 110",
                     "LineTo 280 106", "Polygon 273 110 280 114 280 106"};
  // The centre 100.5 rounds to 100 and the tip 100.5 + 40 / 4 = 110.5 to 110, both down to the
  // even pixel.
  QTest::newRow("tip from unrounded centre, half to even below") << 100.5 << 40.0
      << QStringList{"PenColor FF0000", "Ellipse 85 95 115 125", "MoveTo 100 110", "LineTo 110 110",
                     "LineTo 110 106", "Polygon 117 110 110 114 110 106"};
  QTest::newRow("tip from unrounded centre, half to even above") << 101.5 << 40.0
      << QStringList{"PenColor FF0000", "Ellipse 87 95 117 125", "MoveTo 102 110", "LineTo 112 110",
                     "LineTo 112 106", "Polygon 119 110 112 114 112 106"};
  // The tip is 100.4 + 10.5 = 110.9, so 111. Starting from the rounded centre would give 110.5 and
  // thus 110.
  QTest::newRow("tip and centre round apart") << 100.4 << 42.0
      << QStringList{"PenColor FF0000", "Ellipse 85 95 115 125", "MoveTo 100 110", "LineTo 111 110",
                     "LineTo 111 106", "Polygon 118 110 111 114 111 106"};
  // The velocity is too small to move the tip by a pixel, but it isn't 0, so the head appears and
  // points right.
  QTest::newRow("tiny velocity: head on a zero-length shaft") << 300.0 << 1e-9
      << QStringList{"PenColor FF0000", "Ellipse 285 95 315 125", "MoveTo 300 110", "LineTo 300 110",
                     "LineTo 300 106", "Polygon 307 110 300 114 300 106"};
}

void FrameCallsTest::arrow() {
  QFETCH(double, x);
  QFETCH(double, v);
  QFETCH(QStringList, calls);
  SimState s;
  InitState(s, 0, 0, 1, 1);
  // Set directly, as InitState() takes whole velocity units and no position. Without StartRun()
  // the frame doesn't move the ball away from x.
  s.x1 = x;
  s.v1 = v;
  QCOMPARE(BallCalls(ToQt(Compose(s)), "FF0000"), calls);
}

void FrameCallsTest::velocityTexts_data() {
  QTest::addColumn<int>("v1");
  QTest::addColumn<int>("v2");
  QTest::addColumn<QString>("separator");
  QTest::addColumn<QString>("text1");
  QTest::addColumn<QString>("text2");
  QTest::newRow("design values") << 4 << -3 << "." << " v1 = 4.00" << " v2 = -3.00";
  QTest::newRow("locale comma") << -6 << 0 << "," << " v1 = -6,00" << " v2 = 0,00";
}

void FrameCallsTest::velocityTexts() {
  QFETCH(int, v1);
  QFETCH(int, v2);
  QFETCH(QString, separator);
  QFETCH(QString, text1);
  QFETCH(QString, text2);
  SimState s;
  InitState(s, v1, v2, 1, 1);
  const QStringList calls = ToQt(Compose(s, separator.toStdString()));
  // A frame ends with colour and text for ball 1, then colour and text for ball 2, which puts ball
  // 1's text third from the end.
  QCOMPARE(calls.at(calls.size() - 3), "TextOut 145 30 '" + text1 + "'");
  QCOMPARE(calls.last(), "TextOut 350 30 '" + text2 + "'");
}

// The canvas only records text, so these tests need no application object.
QTEST_APPLESS_MAIN(FrameCallsTest)
#include "test_frame_calls.moc"
