// quelvar-trace end to end: its CSV, its pictures and its bad input.
#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>
#include <cstdlib>

#include "sim/Frame.h"
#include "tests/support/ComposedFrame.h"
#include "ui/QImageCanvas.h"

using namespace quelvar;

namespace {

struct Result {
  int status = -1;
  QByteArray out, err;
};

// Runs the tool with no display of any kind.
Result RunTrace(const QStringList& args) {
  QProcess process;
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.remove("DISPLAY");
  env.remove("WAYLAND_DISPLAY");
  env.remove("QT_QPA_PLATFORM");
  process.setProcessEnvironment(env);
  process.start(QUELVAR_TRACE_PATH, args);
  if (!process.waitForFinished(120000)) return {};
  Result r;
  r.status = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
  r.out = process.readAllStandardOutput();
  r.err = process.readAllStandardError();
  return r;
}

QList<QByteArray> Rows(const QByteArray& csv) {
  QList<QByteArray> rows = csv.split('\n');
  if (!rows.isEmpty() && rows.last().isEmpty()) rows.removeLast();
  return rows;
}

double Field(const QByteArray& row, int column) {
  return std::strtod(row.split(',').at(column).constData(), nullptr);
}

}  // namespace

class TraceCliTest : public QObject {
  Q_OBJECT

 private slots:
  void defaultRun();
  void rowsReadBackToTheModelsBits();
  void workedCaseImpact();
  void framesAsPictures();
  void badInput_data();
  void badInput();
  void help();
  void version();
};

void TraceCliTest::defaultRun() {
  const Result r = RunTrace({});
  QCOMPARE(r.status, 0);
  QVERIFY(r.err.isEmpty());
  const auto rows = Rows(r.out);
  QCOMPARE(rows.size(), 1 + 301);
  QCOMPARE(rows[0], QByteArray("step,t,x1,x2,v1,v2,px1,px2,hit,p,ke"));
  QCOMPARE(rows[1], QByteArray("0,0,160,400,160,-120,160,400,0,1,12.5"));
  QVERIFY(rows[2].startsWith("1,0.033334,165.33344,"));
  QVERIFY(rows.last().startsWith("300,"));
}

void TraceCliTest::rowsReadBackToTheModelsBits() {
  const Result r = RunTrace({"--v1", "-5", "--v2=2", "--m1", "3", "--m2", "4", "--e", "0.75",
                             "--steps", "2000"});
  QCOMPARE(r.status, 0);
  const auto rows = Rows(r.out);
  QCOMPARE(rows.size(), 1 + 2001);
  SimState s;
  InitState(s, 4, -3, 1, 1);
  SetVelocity1(s, -5);
  SetVelocity2(s, 2);
  SetMass1(s, 3);
  SetMass2(s, 4);
  SetRestitution(s, 3);
  Step(s);  // the redraw of the last track bar change, balls at rest
  StartRun(s);
  for (int k = 0; k <= 2000; ++k) {
    if (k > 0) Step(s);
    const QByteArray& row = rows[k + 1];
    const QString where = QString("step %1: %2").arg(k).arg(QString::fromLatin1(row));
    QVERIFY2(row.startsWith(QByteArray::number(k) + ','), qPrintable(where));
    QVERIFY2(Field(row, 1) == k * s.dt, qPrintable(where));
    QVERIFY2(Field(row, 2) == s.x1 && Field(row, 3) == s.x2, qPrintable(where));
    QVERIFY2(Field(row, 4) == s.v1 && Field(row, 5) == s.v2, qPrintable(where));
    QVERIFY2(Field(row, 6) == s.px1 && Field(row, 7) == s.px2 && Field(row, 8) == s.hit,
             qPrintable(where));
    const double p = (3 * s.v1 + 4 * s.v2) / 40;
    const double ke = (3 * s.v1 * s.v1 + 4 * s.v2 * s.v2) / 2 / 1600;
    QVERIFY2(qAbs(Field(row, 9) - p) <= 1e-12 * (1 + qAbs(p)), qPrintable(where));
    QVERIFY2(qAbs(Field(row, 10) - ke) <= 1e-12 * (1 + ke), qPrintable(where));
  }
}

void TraceCliTest::workedCaseImpact() {
  // Masses 1 and 5 at 6 and -6 units: after the impact -14 and -2 units.
  const Result r = RunTrace({"--v1", "6", "--v2", "-6", "--m2", "5", "--steps", "40"});
  QCOMPARE(r.status, 0);
  const auto rows = Rows(r.out);
  int firstHit = -1;
  for (int i = 1; i < rows.size() && firstHit < 0; ++i)
    if (Field(rows[i], 8) == 1) firstHit = i;
  QVERIFY(firstHit > 1);
  QCOMPARE(Field(rows[firstHit], 4), -560.0);
  QCOMPARE(Field(rows[firstHit], 5), -80.0);
  QCOMPARE(Field(rows[firstHit], 9), Field(rows[1], 9));  // momentum -24 units
}

void TraceCliTest::framesAsPictures() {
  QTemporaryDir dir;
  QVERIFY(dir.isValid());
  const Result r = RunTrace({"--png-dir", dir.path(), "--frames", "0,2-3", "--steps", "5"});
  QCOMPARE(r.status, 0);
  QCOMPARE(Rows(r.out).size(), 1 + 6);
  QCOMPARE(QDir(dir.path()).entryList(QDir::Files),
           QStringList({"frame-00000.png", "frame-00002.png", "frame-00003.png"}));

  // Frame 0 is the frame on screen when Start is pressed, frame 3 the one
  // composed on the third tick.
  SimState s;
  InitState(s, 4, -3, 1, 1);
  const auto compose = [&s] { return ComposedFrame(s, QLocale::system().decimalPoint().toStdString()); };
  const QImage first = compose();
  StartRun(s);
  compose();
  compose();
  const QImage third = compose();
  const QImage png0(dir.filePath("frame-00000.png"));
  const QImage png3(dir.filePath("frame-00003.png"));
  QCOMPARE(png0.size(), QSize(620, 200));
  QCOMPARE(png0.convertToFormat(QImage::Format_RGB32), first);
  QCOMPARE(png3.convertToFormat(QImage::Format_RGB32), third);
  QVERIFY(png3 != png0);
}

void TraceCliTest::badInput_data() {
  QTest::addColumn<QStringList>("args");
  QTest::addColumn<QString>("message");
  QTest::newRow("unknown option") << QStringList{"--speed", "3"} << "unknown option '--speed'";
  QTest::newRow("stray argument") << QStringList{"4"} << "unknown option '4'";
  QTest::newRow("missing value") << QStringList{"--v1"} << "--v1: missing value, expected a whole number from -6 to 6";
  QTest::newRow("not a number") << QStringList{"--m1", "two"} << "--m1: expected a whole number from 1 to 5, got 'two'";
  QTest::newRow("trailing junk") << QStringList{"--v2", "3x"} << "--v2: expected a whole number from -6 to 6, got '3x'";
  QTest::newRow("fraction for a whole number") << QStringList{"--v2", "1.5"} << "got '1.5'";
  QTest::newRow("velocity above 6") << QStringList{"--v1", "7"} << "--v1: expected a whole number from -6 to 6, got '7'";
  QTest::newRow("velocity below -6") << QStringList{"--v2=-7"} << "--v2: expected a whole number from -6 to 6, got '-7'";
  QTest::newRow("mass 0") << QStringList{"--m2", "0"} << "--m2: expected a whole number from 1 to 5, got '0'";
  QTest::newRow("mass 6") << QStringList{"--m1", "6"} << "got '6'";
  QTest::newRow("restitution not an item") << QStringList{"--e", "0.3"} << "--e: expected one of 0, 0.25, 0.5, 0.75, 1, got '0.3'";
  QTest::newRow("restitution spelled differently") << QStringList{"--e", "1.0"} << "got '1.0'";
  QTest::newRow("negative steps") << QStringList{"--steps", "-1"} << "--steps: expected a whole number from 0 to 1000000, got '-1'";
  QTest::newRow("absurd steps") << QStringList{"--steps", "99999999999"} << "got '99999999999'";
  QTest::newRow("frames without a directory") << QStringList{"--frames", "1"} << "--frames: needs --png-dir";
  QTest::newRow("frame beyond the last step") << QStringList{"--png-dir", "@DIR@", "--steps", "10", "--frames", "5,11"} << "--frames: expected step numbers and ranges from 0 to 10";
  QTest::newRow("backward range") << QStringList{"--png-dir", "@DIR@", "--frames", "9-3"} << "got '9-3'";
  QTest::newRow("empty frame item") << QStringList{"--png-dir", "@DIR@", "--frames", "1,,2"} << "--frames: expected";
  QTest::newRow("missing directory") << QStringList{"--png-dir", "@DIR@/none"} << "--png-dir: no such directory";
  QTest::newRow("file instead of a directory") << QStringList{"--png-dir", "@DIR@/file"} << "is not a directory";
  QTest::newRow("unwritable directory") << QStringList{"--png-dir", "/proc/self"} << "--png-dir: cannot write into directory '/proc/self'";
}

void TraceCliTest::badInput() {
  QFETCH(QStringList, args);
  QFETCH(QString, message);
  QTemporaryDir dir;
  QVERIFY(dir.isValid());
  QFile file(dir.filePath("file"));
  QVERIFY(file.open(QIODevice::WriteOnly));
  file.close();
  for (QString& arg : args) arg.replace("@DIR@", dir.path());

  const Result r = RunTrace(args);
  QCOMPARE(r.status, 2);
  QVERIFY2(r.out.isEmpty(), r.out.left(200).constData());
  const QString err = QString::fromUtf8(r.err);
  QVERIFY2(err.startsWith("quelvar-trace: ") && err.contains(message), qPrintable(err));
  QCOMPARE(err.count('\n'), 1);
  QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"file"});
}

void TraceCliTest::help() {
  const Result r = RunTrace({"--help"});
  QCOMPARE(r.status, 0);
  QVERIFY(r.out.startsWith("Usage: quelvar-trace"));
  for (const char* option : {"--v1", "--v2", "--m1", "--m2", "--e", "--steps", "--png-dir", "--frames"})
    QVERIFY2(r.out.contains(option), option);
  QVERIFY(r.err.isEmpty());
}

void TraceCliTest::version() {
  const Result r = RunTrace({"--version"});
  QCOMPARE(r.status, 0);
  QCOMPARE(r.out, QByteArray("quelvar-trace " QUELVAR_VERSION "\n"));
  QVERIFY(r.err.isEmpty());
}

int main(int argc, char** argv) {
  QGuiApplication app(argc, argv);
  TraceCliTest test;
  return QTest::qExec(&test, argc, argv);
}

#include "test_trace_cli.moc"
