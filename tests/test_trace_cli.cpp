// quelvar-trace end to end: its CSV, its pictures, its failures and its bad
// input; and its option table against --help and the manual page.
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QImageReader>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>
#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "lesson/Lesson.h"
#include "sim/Frame.h"
#include "tests/support/ComposedFrame.h"
#include "tools/trace/TraceOptions.h"

// Runs the quelvar-trace binary as a child process and holds its exit status, output, messages and
// files against values computed in this process from the same simulation and lesson code. An
// Invocation describes a run, TraceProcess starts it, and Finish drains both pipes and collects a
// Result, which the small readers below turn into rows, pictures or one message line. The expected
// frames and graphs have to repeat the tool's steps in the same order, since they are compared
// pixel for pixel and byte for byte. The exit statuses expected are 0 for a good run, 1 for a
// failure while running and 2 for bad input.
extern char** environ;

using namespace quelvar;

namespace {

// A default Result is also what Finish returns for a child that never started, and a run that
// exceeds the time limit keeps status -1 with the output read so far. Comparing the status with 0,
// 1 or 2 therefore fails in both cases.
struct Result {
  int status = -1;  // exit status; -1 when ended by a signal or not run
  QByteArray out, err;
  long maxResidentKib = 0;  // the child's peak resident memory
};

// How the tool is started: arguments as bytes, in the file system's
// encoding.
struct Invocation {
  // Without the program's own name, which TraceProcess puts in front. Plain bytes, so that names
  // which are not valid UTF-8 reach the tool unchanged.
  std::vector<std::string> args;
  std::string workDir;  // empty: the test's own
  // Appended after the inherited variables. The names used here, LOCPATH and LC_ALL, are removed
  // from the inherited ones first, so the child sees one value for each.
  std::vector<std::pair<std::string, std::string>> env;  // set on top of the defaults
  // Limits files and not pipes, so the rows and the error message still reach the test while the
  // tool's own files fail to grow.
  rlim_t fileSizeLimit = RLIM_INFINITY;  // bytes, with SIGXFSZ ignored
  std::string stdoutPath;  // empty: a pipe the test reads
};

// The tool as a child process, with no display of any kind and the "C.UTF-8"
// locale unless the invocation says otherwise. The child gets its limits
// between fork and exec, where it calls async-signal-safe functions only.
class TraceProcess {
 public:
  // Strings and pointer arrays are all built before the fork, because allocating memory in the
  // child of a process that may have other threads could deadlock. A failed pipe, open or fork
  // leaves pid_ at -1, which Finish reports as a default Result.
  explicit TraceProcess(const Invocation& how) {
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e) {
      const std::string entry = *e;
      const std::string name = entry.substr(0, entry.find('='));
      // The test of rfind at position 0 is a prefix test, so LC_NUMERIC and its like go too. What
      // remains cannot bring in the tester's own display or locale, which would change separators
      // and messages.
      const bool dropped = name == "DISPLAY" || name == "WAYLAND_DISPLAY" ||
                           name == "QT_QPA_PLATFORM" || name.rfind("LC_", 0) == 0 ||
                           name == "LANG" || name == "LANGUAGE" || name == "LOCPATH";
      if (!dropped) env.push_back(entry);
    }
    auto settings = how.env;
    // LC_ALL outranks the other locale variables, so this one entry settles the locale. A caller
    // that sets LC_ALL itself, as the decimal comma test does, keeps its value.
    if (std::none_of(settings.begin(), settings.end(), [](const auto& s) { return s.first == "LC_ALL"; }))
      settings.emplace_back("LC_ALL", "C.UTF-8");
    for (const auto& [name, value] : settings) env.push_back(name + '=' + value);
    // The casts only satisfy execve's signature; it does not write to the strings. The pointers
    // lead into `how`, which outlives the constructor's use of them.
    std::vector<char*> argv{const_cast<char*>(QUELVAR_TRACE_PATH)};
    for (const std::string& arg : how.args) argv.push_back(const_cast<char*>(arg.c_str()));
    argv.push_back(nullptr);
    std::vector<char*> envp;
    // These pointers lead into the strings of `env`, so nothing may be added to `env` after this
    // loop.
    for (std::string& entry : env) envp.push_back(entry.data());
    envp.push_back(nullptr);

    int out[2] = {-1, -1}, err[2];
    // Close-on-exec keeps the pipes' original descriptors out of the new program. The copies that
    // dup2 makes do not carry the flag, so standard output and error stay open there.
    if (pipe2(err, O_CLOEXEC) != 0) return;
    int outFile = -1;
    if (how.stdoutPath.empty()) {
      if (pipe2(out, O_CLOEXEC) != 0) return;
    } else {
      // Opened without O_CREAT, so the path has to exist already, as a device such as /dev/full
      // does.
      outFile = open(how.stdoutPath.c_str(), O_WRONLY | O_CLOEXEC);
      if (outFile < 0) return;
    }
    pid_ = fork();
    if (pid_ == 0) {
      dup2(outFile >= 0 ? outFile : out[1], STDOUT_FILENO);
      dup2(err[1], STDERR_FILENO);
      // The directory changes before execve, so a relative program path would be looked up from
      // workDir. _exit, unlike exit, runs none of the exit handlers and flushes none of the
      // buffers copied from the test process, and 127 is a status that no test expects.
      if (!how.workDir.empty() && chdir(how.workDir.c_str()) != 0) _exit(127);
      if (how.fileSizeLimit != RLIM_INFINITY) {
        // By default SIGXFSZ would kill the tool at its first write beyond the limit. An ignored
        // signal stays ignored across execve, so the write fails with EFBIG instead and the tool
        // can report it.
        signal(SIGXFSZ, SIG_IGN);
        const rlimit limit{how.fileSizeLimit, how.fileSizeLimit};
        if (setrlimit(RLIMIT_FSIZE, &limit) != 0) _exit(127);
      }
      // execve returns only when it fails, so the next line is reached just in that case.
      execve(argv[0], argv.data(), envp.data());
      _exit(127);
    }
    if (outFile >= 0) close(outFile);
    // The parent has to give up its copies of the write ends. While one is open the pipe has no
    // end, and Finish would wait until its deadline even after the child's exit.
    close(err[1]);
    err_ = err[0];
    if (out[1] >= 0) close(out[1]);
    out_ = out[0];
  }

  // Each object owns one child and its descriptors. A copy would kill the same process and close
  // the same descriptors a second time.
  TraceProcess(const TraceProcess&) = delete;
  TraceProcess& operator=(const TraceProcess&) = delete;

  // pid_ is still positive here when Finish was not called or gave up at its deadline. Waiting
  // after the kill leaves no zombie behind.
  ~TraceProcess() {
    if (pid_ > 0) {
      kill(pid_, SIGKILL);
      waitpid(pid_, nullptr, 0);
    }
    for (int fd : {out_, err_})
      if (fd >= 0) close(fd);
  }

  // Reads standard output and error to their ends and waits for the exit,
  // two minutes at most.
  Result Finish() {
    Result result;
    if (pid_ <= 0) return result;
    const QDeadlineTimer deadline(120000);
    // Both pipes are served in one loop. Reading one to its end first could hang, because the
    // child stops when the other pipe is full and then never closes the first.
    while ((out_ >= 0 || err_ >= 0) && !deadline.hasExpired()) {
      // poll skips negative descriptors and reports no events for them, so a stream that has ended
      // can keep its place in the array. The one second timeout brings the loop back to look at
      // the deadline even when the child is silent.
      pollfd fds[2] = {{out_, POLLIN, 0}, {err_, POLLIN, 0}};
      if (poll(fds, 2, 1000) < 0 && errno != EINTR) break;
      for (auto [fd, buffer] : {std::pair{&out_, &result.out}, std::pair{&err_, &result.err}}) {
        const pollfd& p = fds[fd == &out_ ? 0 : 1];
        // POLLHUP counts as well, since a closed pipe with nothing left in it may report that
        // alone. The read then returns 0, which is how the end is noticed.
        if (*fd < 0 || !(p.revents & (POLLIN | POLLHUP | POLLERR))) continue;
        char chunk[65536];
        // One read per report from poll: it returns what is there or the end of the stream, and
        // does not block as a second read might.
        const ssize_t n = read(*fd, chunk, sizeof chunk);
        if (n > 0) {
          buffer->append(chunk, static_cast<int>(n));
        } else if (n == 0 || errno != EINTR) {
          close(*fd);
          *fd = -1;
        }
      }
    }
    if (out_ >= 0 || err_ >= 0) return result;  // still running: the destructor ends it
    int status = 0;
    rusage usage{};
    // Both streams have ended, so the exit should be near, but this call itself has no time limit.
    // wait4 gives the usage of this child alone, where getrusage for children would give the
    // largest of all those run so far.
    wait4(pid_, &status, 0, &usage);
    // The child has been collected and its number may be given to another process, so the
    // destructor must not signal it.
    pid_ = -1;
    result.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    // Linux counts ru_maxrss in KiB, which is the unit of the field.
    result.maxResidentKib = usage.ru_maxrss;
    return result;
  }

 private:
  // -1 while there is no child to wait for or to kill.
  pid_t pid_ = -1;
  // The read ends of the child's pipes. -1 marks one that has been closed, or that never existed
  // because output goes to stdoutPath.
  int out_ = -1, err_ = -1;
};

// The temporary process object is destroyed before the function returns, so a child that overran
// the deadline has been killed by then.
Result RunTrace(const Invocation& how) { return TraceProcess(how).Finish(); }

// Converts arguments to UTF-8. A name in other bytes needs the overload that takes an Invocation.
Result RunTrace(const QStringList& args, const QString& workDir = {}) {
  Invocation how;
  for (const QString& arg : args) how.args.push_back(arg.toStdString());
  how.workDir = workDir.toStdString();
  return RunTrace(how);
}

// Drops just the empty piece after the final newline: "a\nb\n" gives two rows. An empty line
// elsewhere stays as a row and so upsets the row counts.
QList<QByteArray> Rows(const QByteArray& csv) {
  QList<QByteArray> rows = csv.split('\n');
  if (!rows.isEmpty() && rows.last().isEmpty()) rows.removeLast();
  return rows;
}

// Columns count from 0, so 8 is hit, 9 is p and 10 is ke in the run table. The split pieces live
// until the end of the full expression, long enough for strtod to read the text.
double Field(const QByteArray& row, int column) {
  return std::strtod(row.split(',').at(column).constData(), nullptr);
}

// Everything in `dir`, hidden entries included, as the directory lists it.
QStringList Entries(const QString& dir) {
  return QDir(dir).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                             QDir::Name);
}

// The frames the tool writes for the design-time controls: before Start
// (step 0) and after `steps` ticks.
QImage DesignFrame(int steps, const std::string& separator) {
  // The design-time control positions are the default values of the tool's own options.
  const TraceOptions design;
  SimState s;
  InitState(s, design.v1, design.v2, design.m1, design.m2);
  QImage frame = ComposedFrame(s, separator);
  StartRun(s);
  // Nothing here calls Step: the state moves on inside ComposedFrame, which is why it must be
  // called for each tick even though only the last image is returned. With `steps` 0 the frame
  // made before StartRun is the result.
  for (int k = 0; k < steps; ++k) frame = ComposedFrame(s, separator);
  return frame;
}

// Opens the file by its bytes, because a QString could not carry a path that is not UTF-8. The
// common pixel format matters since images of different formats compare unequal. A file that
// cannot be opened or decoded gives a null image.
QImage ReadPng(const std::string& path) {
  QFile file;
  const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0 || !file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) return {};
  return QImage::fromData(file.readAll(), "PNG").convertToFormat(QImage::Format_RGB32);
}

// Every picture of an animated GIF as Qt's GIF reader gives it, with its
// delay in milliseconds; empty when it is not one.
QList<std::pair<QImage, int>> ReadGif(const QString& path) {
  QImageReader reader(path, "gif");
  QList<std::pair<QImage, int>> pictures;
  for (int i = 0; i < reader.imageCount(); ++i) {
    QImage picture;
    // One unreadable picture empties the whole result, so a damaged file cannot pass as a shorter
    // animation.
    if (!reader.read(&picture)) return {};
    // Qt tells the delay of the picture it has just read.
    pictures.append({picture.convertToFormat(QImage::Format_RGB32), reader.nextImageDelay()});
  }
  return pictures;
}

// The single line of a failed run's standard error, without its end.
QString OneLine(const Result& r) {
  const QString err = QString::fromUtf8(r.err);
  // The prefixed text is returned and not thrown away, so the caller's comparison fails and shows
  // what the tool really printed. Two lines, or one without its newline, both end up here.
  if (err.count('\n') != 1 || !err.endsWith('\n')) return "not one line: " + err;
  return err.chopped(1);
}

// The graph of the run that `--v1 V1 --v2 V2 --m1 M1 --m2 M2 --e E --steps
// STEPS` makes, from a lesson that follows the window's frames in this
// process, as the page's does.
std::string FollowedGraph(int v1, int v2, int m1, int m2, int restitutionIndex, int steps,
                          const std::string& separator) {
  SimState s;
  Lesson lesson;
  const auto frame = [&] {
    // Follow needs the state on both sides of a step, and Step changes `s` in place, so the copy
    // has to be taken first.
    const SimState before = s;
    Step(s);
    lesson.Follow(before, s);
  };
  // Starts from the design positions and not from the arguments, then moves the track bars one at
  // a time as the window does. The lesson sees these frames at rest as well.
  InitState(s, 4, -3, 1, 1);
  frame();
  const struct {
    int design, pos;
    void (*set)(SimState&, std::int32_t);
  } trackBars[] = {{4, v1, SetVelocity1}, {-3, v2, SetVelocity2}, {1, m1, SetMass1}, {1, m2, SetMass2}};
  for (const auto& bar : trackBars) {
    // A track bar left at its design position causes no frame. For -5, 2, 3 and 4 all four move,
    // which makes five frames before StartRun; for 4, -3, 1 and 1 there is just the first.
    if (bar.pos == bar.design) continue;
    bar.set(s, bar.pos);
    frame();
  }
  // Takes the place in the list 0, 0.25, 0.5, 0.75, 1, counted from 0: index 3 stands for `--e
  // 0.75` and 4 for 1. No frame follows this change.
  SetRestitution(s, restitutionIndex);
  StartRun(s);
  for (int k = 0; k < steps; ++k) frame();
  return lesson.GraphSvg(separator);
}

// A missing file reads as empty. Callers compare with text that is not empty, so that fails too.
QByteArray ReadFile(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// xmllint's messages on the file `path` checked against the SVG 1.1 DTD
// (Debian's libxml2-utils and w3c-sgml-lib): empty when it is valid;
// nullopt when either tool is missing.
std::optional<QString> SvgProblems(const QString& path) {
  const QString xmllint = QStandardPaths::findExecutable("xmllint");
  if (xmllint.isEmpty() || !QFile::exists(QUELVAR_SVG11_DTD)) return std::nullopt;
  QProcess check;
  // --nonet keeps xmllint off the network, so the DTD has to come from the local path.
  check.start(xmllint, {"--noout", "--nonet", "--dtdvalid", QUELVAR_SVG11_DTD, path});
  if (!check.waitForFinished(60000)) return QString("xmllint did not finish");
  const QString messages = QString::fromLocal8Bit(check.readAllStandardError());
  // Messages count as problems even when xmllint exits with 0, because callers ask for an empty
  // text. The prefix makes a failure without any message non-empty as well.
  return check.exitCode() == 0 ? messages : "xmllint: " + messages.left(2000);
}

}  // namespace

// Qt Test runs these slots in the order declared, and a slot ending in _data fills the table for
// its namesake. The class has no fields, and tests that write files make their own temporary
// directory, so no test relies on an earlier one.
class TraceCliTest : public QObject {
  Q_OBJECT

 private slots:
  void defaultRun();
  void rowsReadBackToTheModelsBits();
  void workedCaseImpact();
  void framesAsPictures();
  void framesAsAnimation();
  void picturesUseTheLocalesSeparator();
  void readmeExamplesRunAsWritten();
  void pictureDirectories_data();
  void pictureDirectories();
  void failedWriteLeavesNoFile();
  void failedAnimationWriteLeavesTheOldFile();
  void directoryGoneBetweenFrames();
  void brokenStandardOutputStopsTheRun_data();
  void brokenStandardOutputStopsTheRun();
  void badInput_data();
  void badInput();
  void help();
  void version();
  void everyOptionInHelpManualPageAndReadme();
  void impactTable();
  void graphFile();
  void failedGraphWriteLeavesNoFile();
  void millionSteps();
};

void TraceCliTest::defaultRun() {
  const Result r = RunTrace(QStringList{});
  QCOMPARE(r.status, 0);
  QVERIFY(r.err.isEmpty());
  const auto rows = Rows(r.out);
  // A header and steps 0 to 300, both ends included.
  QCOMPARE(rows.size(), 1 + 301);
  QCOMPARE(rows[0], QByteArray("step,t,x1,x2,v1,v2,px1,px2,hit,p,ke"));
  // Velocities are in pixels per second, 40 to a unit, while p and ke are in units. With both
  // masses 1, p is (160 - 120) / 40 = 1 and ke is (160² + 120²) / 2 / 1600 = 12.5. The next row
  // moves ball 1 by 160 × 0.033334 = 5.33344 pixels.
  QCOMPARE(rows[1], QByteArray("0,0,160,400,160,-120,160,400,0,1,12.5"));
  QVERIFY(rows[2].startsWith("1,0.033334,165.33344,"));
  QVERIFY(rows.last().startsWith("300,"));
  // "--" ends the options and changes nothing.
  QCOMPARE(RunTrace({"--steps", "300", "--"}).out, r.out);
}

void TraceCliTest::rowsReadBackToTheModelsBits() {
  // Also exercises both ways to give a value, a separate argument and "=", with a minus and a plus
  // sign.
  const Result r = RunTrace({"--v1", "-5", "--v2=+2", "--m1", "3", "--m2", "4", "--e", "0.75",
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
    // Compared with ==, so the CSV must print enough digits to restore the exact double. The time
    // is the product of step and dt, not a running sum, whose rounding would drift away from it.
    QVERIFY2(Field(row, 1) == k * s.dt, qPrintable(where));
    QVERIFY2(Field(row, 2) == s.x1 && Field(row, 3) == s.x2, qPrintable(where));
    QVERIFY2(Field(row, 4) == s.v1 && Field(row, 5) == s.v2, qPrintable(where));
    QVERIFY2(Field(row, 6) == s.px1 && Field(row, 7) == s.px2 && Field(row, 8) == s.hit,
             qPrintable(where));
    const double p = (3 * s.v1 + 4 * s.v2) / 40;
    const double ke = (3 * s.v1 * s.v1 + 4 * s.v2 * s.v2) / 2 / 1600;
    // Momentum and energy are recomputed here and may round differently in the last bits, hence a
    // tolerance. The 1 added to the size keeps it from shrinking to nothing when p is near 0.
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
  // Index 0 is the header and 1 is step 0, so this asks for an impact after the start. It also
  // stops the test when none was found, before -1 is used as an index.
  QVERIFY(firstHit > 1);
  // The common velocity is (1 × 6 - 5 × 6) / 6 = -4 units. An elastic impact mirrors each velocity
  // about it: -8 - 6 = -14 and -8 + 6 = -2, times 40 pixels per unit.
  QCOMPARE(Field(rows[firstHit], 4), -560.0);
  QCOMPARE(Field(rows[firstHit], 5), -80.0);
  QCOMPARE(Field(rows[firstHit], 9), Field(rows[1], 9));  // momentum -24 units
}

void TraceCliTest::framesAsPictures() {
  QTemporaryDir dir;
  QVERIFY(dir.isValid());
  // The list is out of order and names 3 twice. Three files are expected, and the CSV still has
  // all six rows, because --frames chooses pictures and not rows.
  const Result r = RunTrace({"--png-dir", dir.path(), "--frames", "3,0,2-3", "--steps", "5"});
  QCOMPARE(r.status, 0);
  QVERIFY2(r.err.isEmpty(), r.err.constData());
  QCOMPARE(Rows(r.out).size(), 1 + 6);
  QCOMPARE(Entries(dir.path()),
           QStringList({"frame-00000.png", "frame-00002.png", "frame-00003.png"}));

  // Frame 0 is the frame on screen when Start is pressed, frame 3 the one
  // composed on the third tick.
  const QImage png0 = ReadPng(dir.filePath("frame-00000.png").toStdString());
  const QImage png3 = ReadPng(dir.filePath("frame-00003.png").toStdString());
  QCOMPARE(png0.size(), QSize(kFrameWidth, kFrameHeight));
  QCOMPARE(png0, DesignFrame(0, "."));
  QCOMPARE(png3, DesignFrame(3, "."));
  QVERIFY(png3 != png0);
}

void TraceCliTest::framesAsAnimation() {
  // --frames with --gif alone: one picture per chosen step, in step order,
  // a gap shown as no pause; the CSV as ever.
  QTemporaryDir dir;
  QVERIFY(dir.isValid());
  const Result r = RunTrace({"--gif", "run.gif", "--frames", "3,0,2-3", "--steps", "5"}, dir.path());
  QCOMPARE(r.status, 0);
  QVERIFY2(r.err.isEmpty(), r.err.constData());
  QCOMPARE(Rows(r.out).size(), 1 + 6);
  QCOMPARE(Entries(dir.path()), QStringList{"run.gif"});

  QImageReader reader(dir.filePath("run.gif"), "gif");
  QCOMPARE(reader.loopCount(), -1);  // for ever
  const auto pictures = ReadGif(dir.filePath("run.gif"));
  QCOMPARE(pictures.size(), 3);
  const QList<int> steps = {0, 2, 3};
  for (int i = 0; i < 3; ++i) {
    // Exact equality, so the GIF's limited palette must not change a single pixel of the frame.
    QCOMPARE(pictures[i].first, DesignFrame(steps[i], "."));
    QCOMPARE(pictures[i].second, kTimerPeriodMs);
  }
}

void TraceCliTest::picturesUseTheLocalesSeparator() {
  // A locale with a decimal comma, compiled into a folder of the test's own.
  QTemporaryDir locales;
  QVERIFY(locales.isValid());
  QProcess localedef;
  localedef.start("localedef", {"-i", "de_DE", "-f", "UTF-8", locales.filePath("de_DE.UTF-8")});
  // Also true when localedef is not installed, because a process that failed to start never
  // finishes.
  if (!localedef.waitForFinished(60000) || localedef.exitCode() != 0)
    QSKIP("localedef cannot make de_DE.UTF-8 here (Debian's locales package)");

  QTemporaryDir dir;
  QVERIFY(dir.isValid());
  Invocation how;
  how.args = {"--png-dir", dir.path().toStdString(), "--frames", "0", "--steps", "50",
              "--gif", dir.filePath("run.gif").toStdString()};
  // LOCPATH tells the C library where to look for the compiled locale, and giving LC_ALL here
  // suppresses the default of C.UTF-8.
  how.env = {{"LOCPATH", locales.path().toStdString()}, {"LC_ALL", "de_DE.UTF-8"}};
  const Result comma = RunTrace(how);
  QCOMPARE(comma.status, 0);
  QVERIFY2(comma.err.isEmpty(), comma.err.constData());
  const QImage png = ReadPng(dir.filePath("frame-00000.png").toStdString());
  QCOMPARE(png, DesignFrame(0, ","));
  // Shows that the separator is visible in the frame at all. Otherwise the comparison above would
  // hold in any locale.
  QVERIFY(png != DesignFrame(0, "."));
  const auto gif = ReadGif(dir.filePath("run.gif"));
  QCOMPARE(gif.size(), 1);
  QCOMPARE(gif[0].first, png);
  // The CSV is the same in every locale.
  QCOMPARE(comma.out, RunTrace({"--steps", "50"}).out);

  // So is the graph's shape; its numbers take the comma.
  how.args = {"--plot", dir.filePath("g.svg").toStdString(), "--steps", "50"};
  QCOMPARE(RunTrace(how).status, 0);
  const QByteArray svg = ReadFile(dir.filePath("g.svg"));
  QVERIFY(svg.contains(">total 12,50<"));
  QCOMPARE(svg, QByteArray::fromStdString(FollowedGraph(4, -3, 1, 1, 4, 50, ",")));
}

void TraceCliTest::readmeExamplesRunAsWritten() {
  QFile readme(QUELVAR_README_PATH);
  QVERIFY(readme.open(QIODevice::ReadOnly | QIODevice::Text));
  const QString text = QString::fromUtf8(readme.readAll());
  const auto examples = QRegularExpression("^build/tools/quelvar-trace( .*)?$",
                                           QRegularExpression::MultilineOption)
                            .globalMatch(text);
  int count = 0;
  QTemporaryDir dir;
  QVERIFY(dir.isValid());
  for (auto match : examples) {
    ++count;
    // Splits at spaces without a shell, so README examples cannot use quotes, pipes or variables.
    // All of them run in one directory, where a later example meets the files of earlier ones.
    const QStringList args = match.captured(1).split(' ', Qt::SkipEmptyParts);
    const Result r = RunTrace(args, dir.path());
    QVERIFY2(r.status == 0 && r.err.isEmpty(), qPrintable(match.captured(0) + ": " + r.err));
    QVERIFY(r.out.startsWith(args.contains("--impacts") ? "step,t,v1_in,v2_in,"
                                                        : "step,t,x1,x2,v1,v2,px1,px2,hit,p,ke\n"));
    if (const int gif = args.indexOf("--gif"); gif >= 0)
      QVERIFY2(!ReadGif(QDir(dir.path()).filePath(args[gif + 1])).isEmpty(), qPrintable(match.captured(0)));
    if (const int plot = args.indexOf("--plot"); plot >= 0)
      QVERIFY(ReadFile(QDir(dir.path()).filePath(args[plot + 1])).startsWith("<?xml"));
    const int pngDir = args.indexOf("--png-dir");
    if (pngDir < 0) continue;
    // The directory the example names did not exist: the tool made it.
    const QString frames = QDir(dir.path()).filePath(args[pngDir + 1]);
    const QStringList written = Entries(frames);
    QVERIFY2(!written.isEmpty() && written.first() == "frame-00000.png", qPrintable(match.captured(0)));
    QVERIFY(written.filter(QRegularExpression("^frame-\\d{5}\\.png$")) == written);
  }
  // Without a lower bound the test would pass without running anything if the README's lines
  // stopped matching the pattern.
  QVERIFY(count >= 2);
}

void TraceCliTest::pictureDirectories_data() {
  QTest::addColumn<QByteArray>("name");
  QTest::addColumn<bool>("existing");
  QTest::newRow("made with its parents") << QByteArray("new/sub/dir") << false;
  QTest::newRow("ending in a slash") << QByteArray("out/") << false;
  // Qt's application classes take -platform and -reverse out of the command line for themselves.
  // These rows check that such a word still arrives as a directory name.
  QTest::newRow("named like a toolkit option") << QByteArray("-platform") << false;
  QTest::newRow("named like another toolkit option") << QByteArray("-reverse") << true;
  QTest::newRow("existing, not UTF-8") << QByteArray("caf\xe9") << true;
  QTest::newRow("new, not UTF-8") << QByteArray("na\xefve/\xff") << false;
}

void TraceCliTest::pictureDirectories() {
  QFETCH(QByteArray, name);
  QFETCH(bool, existing);
  QTemporaryDir work;
  QVERIFY(work.isValid());
  // Joined as bytes and created with mkdir, because a QString would alter the names that are not
  // UTF-8.
  const std::string path = work.path().toStdString() + '/' + name.toStdString();
  if (existing) QCOMPARE(mkdir(path.c_str(), 0777), 0);

  Invocation how;
  how.args = {"--png-dir", name.toStdString(), "--frames", "0", "--steps", "1"};
  how.workDir = work.path().toStdString();
  const Result r = RunTrace(how);
  QCOMPARE(r.status, 0);
  QVERIFY2(r.err.isEmpty(), r.err.constData());
  QCOMPARE(Rows(r.out).size(), 1 + 2);
  QCOMPARE(ReadPng(path + "/frame-00000.png"), DesignFrame(0, "."));
  // QTemporaryDir removes names that are UTF-8 only.
  std::filesystem::remove_all(work.path().toStdString() + '/' + name.split('/').first().toStdString());
}

void TraceCliTest::failedWriteLeavesNoFile() {
  // No file may grow beyond 1000 bytes: every picture's write fails.
  QTemporaryDir dir;
  QVERIFY(dir.isValid());
  Invocation how;
  how.args = {"--png-dir", dir.path().toStdString(), "--steps", "20"};
  how.fileSizeLimit = 1000;
  const Result r = RunTrace(how);
  QCOMPARE(r.status, 1);
  QCOMPARE(OneLine(r), "quelvar-trace: cannot write '" + dir.path() +
                           "/frame-00000.png': " + QString::fromLocal8Bit(std::strerror(EFBIG)));
  // The rows before the failure stay; nothing after it is claimed.
  QCOMPARE(Rows(r.out), QList<QByteArray>({"step,t,x1,x2,v1,v2,px1,px2,hit,p,ke",
                                           "0,0,160,400,160,-120,160,400,0,1,12.5"}));
  QCOMPARE(Entries(dir.path()), QStringList());
}

void TraceCliTest::failedAnimationWriteLeavesTheOldFile() {
  // The animation is written at the end of the run, into a file of its own
  // first: a write that fails leaves the file of an earlier run as it was.
  QTemporaryDir dir;
  QVERIFY(dir.isValid());
  QFile old(dir.filePath("run.gif"));
  QVERIFY(old.open(QIODevice::WriteOnly));
  old.write("earlier run");
  old.close();
  Invocation how;
  how.args = {"--gif", dir.filePath("run.gif").toStdString(), "--steps", "20"};
  how.fileSizeLimit = 1000;
  const Result r = RunTrace(how);
  QCOMPARE(r.status, 1);
  QCOMPARE(OneLine(r), "quelvar-trace: cannot write '" + dir.path() +
                           "/run.gif': " + QString::fromLocal8Bit(std::strerror(EFBIG)));
  // The run itself was complete.
  QCOMPARE(Rows(r.out).size(), 1 + 21);
  // Hidden files are listed too, so this also shows that the temporary file was removed.
  QCOMPARE(Entries(dir.path()), QStringList{"run.gif"});
  QVERIFY(old.open(QIODevice::ReadOnly));
  QCOMPARE(old.readAll(), QByteArray("earlier run"));
  old.close();

  // Without the limit the same run replaces it.
  how.fileSizeLimit = RLIM_INFINITY;
  QCOMPARE(RunTrace(how).status, 0);
  // Without --frames each step gives a picture, so steps 0 to 20 make 21.
  QCOMPARE(ReadGif(dir.filePath("run.gif")).size(), 21);
}

void TraceCliTest::directoryGoneBetweenFrames() {
  // The tool writes frame 0, then fills the pipe of its standard output and
  // waits there; meanwhile the directory goes away, and frame 20000 finds
  // it gone.
  QTemporaryDir parent;
  QVERIFY(parent.isValid());
  const QString dir = parent.filePath("frames");
  Invocation how;
  how.args = {"--png-dir", dir.toStdString(), "--frames", "0,20000", "--steps", "30000"};
  // Held as an object because the test must act while the tool is running. Nobody reads its output
  // before Finish, and 20000 rows are far more than a pipe holds, so the tool cannot reach the
  // second picture until the directory has been removed.
  TraceProcess process(how);
  QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(dir + "/frame-00000.png"), 60000);
  QVERIFY(QDir(dir).removeRecursively());

  const Result r = process.Finish();
  QCOMPARE(r.status, 1);
  QCOMPARE(OneLine(r), "quelvar-trace: cannot write '" + dir + "/frame-20000.png': " +
                           QString::fromLocal8Bit(std::strerror(ENOENT)));
  const auto rows = Rows(r.out);
  // The row of the failing step is the last one, although 30000 steps were asked for. The removed
  // directory is not made again either, as the empty parent shows.
  QVERIFY2(rows.last().startsWith("20000,"), rows.last().constData());
  QCOMPARE(Entries(parent.path()), QStringList());
}

void TraceCliTest::brokenStandardOutputStopsTheRun_data() {
  QTest::addColumn<QStringList>("args");
  QTest::addColumn<QStringList>("pictures");  // written before the run stopped
  // The rows fill the output buffer long before step 40000, and its first
  // write fails.
  QTest::newRow("write in the middle of the run")
      << QStringList{"--png-dir", "@DIR@", "--frames", "0,40000", "--steps", "40000"}
      << QStringList{"frame-00000.png"};
  // Rows that fit in the buffer: only the last flush writes, and fails.
  QTest::newRow("last flush of a short run") << QStringList{"--steps", "10"} << QStringList{};
}

void TraceCliTest::brokenStandardOutputStopsTheRun() {
  QFETCH(QStringList, args);
  QFETCH(QStringList, pictures);
  QTemporaryDir dir;
  QVERIFY(dir.isValid());
  Invocation how;
  for (QString& arg : args) how.args.push_back(arg.replace("@DIR@", dir.path()).toStdString());
  // Writes to /dev/full fail with ENOSPC, which imitates a full disk. The failure shows when the
  // tool's buffer is flushed, not when a row is formatted.
  how.stdoutPath = "/dev/full";
  const Result r = RunTrace(how);
  QCOMPARE(r.status, 1);
  QCOMPARE(OneLine(r), "quelvar-trace: cannot write to standard output: " +
                           QString::fromLocal8Bit(std::strerror(ENOSPC)));
  QCOMPARE(Entries(dir.path()), pictures);
}

// A message is a part that the error line has to contain, not the whole line. @DIR@ stands for the
// temporary directory, which does not exist yet when the table is filled. Rows for /proc/self end
// after the colon and leave the system's reason open.
void TraceCliTest::badInput_data() {
  QTest::addColumn<QStringList>("args");
  QTest::addColumn<QString>("message");
  const QString longValue(100000, '7');
  QTest::newRow("unknown option") << QStringList{"--speed", "3"} << "unknown option '--speed' (see --help)";
  QTest::newRow("unknown option with a value") << QStringList{"--speed=3"} << "unknown option '--speed' (see --help)";
  QTest::newRow("stray argument") << QStringList{"4"} << "unexpected argument '4'";
  QTest::newRow("argument after --") << QStringList{"--v1", "2", "--", "4"} << "unexpected argument '4' after '--'";
  QTest::newRow("missing value") << QStringList{"--v1"} << "--v1: missing value, expected a whole number from -6 to 6";
  QTest::newRow("value missing before an option") << QStringList{"--png-dir", "--frames", "1"} << "--png-dir: missing value, expected a directory";
  QTest::newRow("value missing before --") << QStringList{"--e", "--"} << "--e: missing value, expected one of 0, 0.25, 0.5, 0.75, 1";
  // Here -h counts as an option and not as the value, whereas "-3" after --frames below is taken
  // as a value and refused for its content.
  QTest::newRow("value missing before -h") << QStringList{"--steps", "-h"} << "--steps: missing value";
  QTest::newRow("not a number") << QStringList{"--m1", "two"} << "--m1: expected a whole number from 1 to 5, got 'two'";
  QTest::newRow("trailing junk") << QStringList{"--v2", "3x"} << "--v2: expected a whole number from -6 to 6, got '3x'";
  QTest::newRow("fraction for a whole number") << QStringList{"--v2", "1.5"} << "got '1.5'";
  QTest::newRow("whole number with a point") << QStringList{"--v1", "4.0"} << "got '4.0'";
  QTest::newRow("hexadecimal") << QStringList{"--v1", "0x4"} << "got '0x4'";
  QTest::newRow("plus then minus") << QStringList{"--v1", "+-4"} << "--v1: expected a whole number from -6 to 6, got '+-4'";
  QTest::newRow("minus then plus") << QStringList{"--v2", "-+4"} << "got '-+4'";
  // A parser that accepted both signs would read 0, which is within the range, so the range check
  // alone would not catch it.
  QTest::newRow("two signs on zero steps") << QStringList{"--steps", "+-0"} << "got '+-0'";
  QTest::newRow("sign alone") << QStringList{"--m2", "+"} << "got '+'";
  QTest::newRow("space before the number") << QStringList{"--m2", " 2"} << "got ' 2'";
  QTest::newRow("velocity above 6") << QStringList{"--v1", "7"} << "--v1: expected a whole number from -6 to 6, got '7'";
  QTest::newRow("velocity below -6") << QStringList{"--v2=-7"} << "--v2: expected a whole number from -6 to 6, got '-7'";
  QTest::newRow("mass 0") << QStringList{"--m2", "0"} << "--m2: expected a whole number from 1 to 5, got '0'";
  QTest::newRow("mass 6") << QStringList{"--m1", "6"} << "got '6'";
  QTest::newRow("restitution not an item") << QStringList{"--e", "0.3"} << "--e: expected one of 0, 0.25, 0.5, 0.75, 1, got '0.3'";
  QTest::newRow("restitution spelled differently") << QStringList{"--e", "1.0"} << "got '1.0'";
  QTest::newRow("negative steps") << QStringList{"--steps", "-1"} << "--steps: expected a whole number from 0 to 1000000, got '-1'";
  QTest::newRow("absurd steps") << QStringList{"--steps", "99999999999999999999999"} << "got '99999999999999999999999'";
  QTest::newRow("help with a value") << QStringList{"--help=yes"} << "--help: takes no value, got 'yes'";
  QTest::newRow("version with a value") << QStringList{"--version=2"} << "--version: takes no value, got '2'";
  QTest::newRow("value with a newline") << QStringList{"--v1", "4\n5"} << "got '4\\n5'";
  QTest::newRow("value with an escape sequence") << QStringList{"--e", "\x1b[2J1"} << "got '\\x1b[2J1'";
  // The literal is split because a hexadecimal escape takes in all hex digits that follow, and the
  // "2" would become part of it.
  QTest::newRow("value with a C1 control") << QStringList{"--e", QString::fromUtf8("\xc2\x9b" "2J")} << "got '\\u009b2J'";
  QTest::newRow("value that reverses the line") << QStringList{"--e", QString::fromUtf8("\xe2\x80\xae" "1")} << "got '\\u202e1'";
  // Quoted values are cut after 60 characters and end in an ellipsis, which keeps the message
  // short whatever its input.
  QTest::newRow("long value") << QStringList{"--m1", longValue} << "got '" + longValue.left(60) + QChar(0x2026) + "'";
  QTest::newRow("frames without a directory or GIF") << QStringList{"--frames", "1"} << "--frames: needs --png-dir or --gif";
  QTest::newRow("GIF frame beyond the last step") << QStringList{"--gif", "@DIR@/run.gif", "--steps", "10", "--frames", "0-11"} << "--frames: expected step numbers and ranges from 0 to 10 such as 0,25,100-120, got '0-11'";
  QTest::newRow("empty GIF name") << QStringList{"--gif="} << "--gif: expected a file name, got ''";
  QTest::newRow("GIF value missing") << QStringList{"--gif", "--steps", "3"} << "--gif: missing value, expected a file name";
  QTest::newRow("GIF in a missing directory") << QStringList{"--gif", "@DIR@/none/run.gif"} << "--gif: cannot open directory '@DIR@/none': No such file or directory";
  QTest::newRow("GIF under a file") << QStringList{"--gif", "@DIR@/file/run.gif"} << "--gif: '@DIR@/file' is not a directory";
  QTest::newRow("GIF named like a directory") << QStringList{"--gif", "@DIR@"} << "--gif: '@DIR@' is a directory";
  QTest::newRow("GIF name ending in a slash") << QStringList{"--gif", "@DIR@/run.gif/"} << "--gif: '@DIR@/run.gif/' names a directory, not a file";
  QTest::newRow("GIF name that is a parent") << QStringList{"--gif", "@DIR@/.."} << "--gif: '@DIR@/..' names a directory, not a file";
  QTest::newRow("GIF in an unwritable directory") << QStringList{"--gif", "/proc/self/run.gif"} << "--gif: cannot write into directory '/proc/self': ";
  // Told before the picture directory is made.
  QTest::newRow("bad GIF path with pictures") << QStringList{"--png-dir", "@DIR@/new", "--gif", "@DIR@/none/run.gif"} << "--gif: cannot open directory '@DIR@/none'";
  QTest::newRow("frame beyond the last step") << QStringList{"--png-dir", "@DIR@/new", "--steps", "10", "--frames", "5,11"} << "--frames: expected step numbers and ranges from 0 to 10 such as 0,25,100-120, got '11'";
  QTest::newRow("backward range") << QStringList{"--png-dir", "@DIR@", "--frames", "9-3"} << "got '9-3'";
  QTest::newRow("negative frame") << QStringList{"--png-dir", "@DIR@", "--frames", "-3"} << "got '-3'";
  QTest::newRow("empty frame item") << QStringList{"--png-dir", "@DIR@", "--frames", "1,,2"} << "got '1,,2'";
  // 10000 overlapping full ranges, about 100000 characters. Storing each range step by step would
  // mean ten thousand million entries, and the message must quote the bad item alone and not the
  // list.
  QTest::newRow("long frame list, bad last item") << QStringList{"--png-dir", "@DIR@/new", "--steps", "1000000", "--frames", QString("0-1000000,").repeated(10000) + "x"} << "got 'x'";
  QTest::newRow("empty directory name") << QStringList{"--png-dir="} << "--png-dir: expected a directory, got ''";
  QTest::newRow("file instead of a directory") << QStringList{"--png-dir", "@DIR@/file"} << "--png-dir: '@DIR@/file' is not a directory";
  QTest::newRow("directory under a file") << QStringList{"--png-dir", "@DIR@/file/sub"} << "--png-dir: cannot make directory '@DIR@/file/sub': Not a directory";
  QTest::newRow("unwritable directory") << QStringList{"--png-dir", "/proc/self"} << "--png-dir: cannot write into directory '/proc/self': ";
  QTest::newRow("control character in a path") << QStringList{"--png-dir", "@DIR@/file/\n"} << "'@DIR@/file/\\n'";
  QTest::newRow("graph in a missing directory") << QStringList{"--plot", "@DIR@/none/g.svg"} << "--plot: cannot open directory '@DIR@/none': No such file or directory";
  QTest::newRow("graph file a directory") << QStringList{"--plot", "@DIR@"} << "--plot: '@DIR@' is a directory";
  QTest::newRow("graph file ending in a slash") << QStringList{"--plot", "@DIR@/g/"} << "--plot: '@DIR@/g/' names a directory, not a file";
  QTest::newRow("graph file under a file") << QStringList{"--plot", "@DIR@/file/g.svg"} << "--plot: '@DIR@/file' is not a directory";
  QTest::newRow("empty graph file name") << QStringList{"--plot="} << "--plot: expected a file name, got ''";
  QTest::newRow("graph file missing") << QStringList{"--steps", "5", "--plot"} << "--plot: missing value, expected a file name";
  QTest::newRow("impacts with a value") << QStringList{"--impacts=yes"} << "--impacts: takes no value, got 'yes'";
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
  message.replace("@DIR@", dir.path());

  const Result r = RunTrace(args);
  QCOMPARE(r.status, 2);
  // Not even the CSV header may appear, so the arguments have to be checked before any output.
  QVERIFY2(r.out.isEmpty(), r.out.left(200).constData());
  const QString line = OneLine(r);
  QVERIFY2(line.startsWith("quelvar-trace: ") && line.contains(message), qPrintable(line));
  // This category covers both the old ASCII control characters and the C1 range, so a quoted
  // argument cannot drive the terminal.
  QVERIFY2(std::none_of(line.begin(), line.end(), [](QChar c) { return c.category() == QChar::Other_Control; }),
           qPrintable(line));
  QVERIFY2(line.size() < 250, qPrintable(line));
  // Just the file made above is left. Rows that name @DIR@/new therefore also check that no
  // directory is made when another argument is bad.
  QCOMPARE(Entries(dir.path()), QStringList{"file"});
}

void TraceCliTest::help() {
  for (const char* option : {"--help", "-h"}) {
    const Result r = RunTrace({option});
    QCOMPARE(r.status, 0);
    QVERIFY(r.out.startsWith("Usage: quelvar-trace"));
    QCOMPARE(r.out, QByteArray::fromStdString(TraceUsage()));
    QVERIFY(r.err.isEmpty());
  }
}

void TraceCliTest::version() {
  const Result r = RunTrace({"--version"});
  QCOMPARE(r.status, 0);
  QCOMPARE(r.out, QByteArray("quelvar-trace " QUELVAR_VERSION "\n"));
  QVERIFY(r.err.isEmpty());
}

void TraceCliTest::everyOptionInHelpManualPageAndReadme() {
  QFile page(QUELVAR_TRACE_MANUAL_PAGE);
  QVERIFY(page.open(QIODevice::ReadOnly | QIODevice::Text));
  const QString readme = QString::fromUtf8(ReadFile(QUELVAR_README_PATH));
  QVERIFY(!readme.isEmpty());
  // The page's option lines as plain text: "\-" is a hyphen, "\fB" and the
  // like change fonts.
  QString manual = QString::fromUtf8(page.readAll());
  // Removes the font changes and the italic spacing marks "\," and "\/", so that a heading split
  // over several fonts reads as one plain string.
  manual.replace("\\-", "-").remove(QRegularExpression(R"(\\f[BIRP]|\\[,/])"));
  const QString help = QString::fromStdString(TraceUsage());

  for (const TraceOptionInfo& option : TraceOptionTable()) {
    QString heading = option.name;
    if (option.shortName) heading = QString(option.shortName) + ", " + heading;
    if (option.valueName) heading += QString(" ") + option.valueName;
    // The help shows a value name exactly for the options that take a value.
    const bool takesValue = !std::holds_alternative<FlagValue>(option.kind) &&
                            !std::holds_alternative<EndOfOptions>(option.kind);
    QVERIFY2(takesValue == (option.valueName != nullptr), qPrintable(heading));
    const QString escaped = QRegularExpression::escape(heading);
    // Requires the heading at the help's two-space indent and a space or line end after it, so a
    // mention in running text or a longer name does not count.
    QVERIFY2(help.contains(QRegularExpression("\n  " + escaped + "( |\n)")), qPrintable(heading));
    QVERIFY2(manual.contains(QRegularExpression("\n\\.TP\n" + escaped + "\n")), qPrintable(heading));
    // The match may not touch a letter, digit, underscore or hyphen on either side, so "--e" is
    // not found inside a longer option name that starts the same way.
    const QRegularExpression mention("(?<![\\w-])" + QRegularExpression::escape(option.name) + "(?![\\w-])");
    QVERIFY2(readme.contains(mention), option.name);
  }
}

void TraceCliTest::impactTable() {
  // Masses 1 and 5 at 6 and -6 units: -14 and -2 after the first impact;
  // then ball 1 comes back from its wall and meets ball 2 again.
  const Result r = RunTrace({"--v1", "6", "--v2", "-6", "--m2", "5", "--steps", "40", "--impacts"});
  QCOMPARE(r.status, 0);
  QVERIFY(r.err.isEmpty());
  // Second impact: the common velocity is (14 - 10) / 6 = 0.667, so the mirrored velocities are
  // -12.667 and 3.333. Energy stays at (14² + 5 × 2²) / 2 = 108. The long decimals are the doubles
  // as printed, so a change in the order of the arithmetic can break this row.
  QCOMPARE(Rows(r.out),
           QList<QByteArray>(
               {"step,t,v1_in,v2_in,v1_out,v2_out,p_in,p_out,ke_in,ke_out,ke_lost_percent,e",
                "13,0.433342,6,-6,-14,-2,-24,-24,108,108,0,1",
                "34,1.133356,14,-2,-12.666666666666668,3.333333333333333,4,3.9999999999999973,108,"
                "108,0,1"}));
  // e = 0 with equal masses: they move on together, then stop at the wall.
  const auto plastic = Rows(RunTrace({"--e", "0", "--steps", "1000", "--impacts"}).out);
  QCOMPARE(plastic.size(), 3);
  // Both move on at (4 - 3) / 2 = 0.5, and energy falls from 12.5 to 0.25, a loss of 98 percent.
  // In the second impact 0.5 meets -0.5, the total momentum is 0 and nothing is left, so 1000
  // steps hold two impacts.
  QCOMPARE(plastic[1], QByteArray("23,0.7666820000000001,4,-3,0.5,0.5,1,1,12.5,0.25,98,0"));
  QCOMPARE(plastic[2], QByteArray("379,12.633586000000001,0.5,-0.5,0,0,0,0,0.25,0,100,0"));
}

void TraceCliTest::graphFile() {
  QTemporaryDir dir;
  QVERIFY(dir.isValid());
  const QString path = dir.filePath("graph.svg");
  QFile old(path);
  // An older file stands in the way on purpose: the graph has to replace it whole, and the listing
  // below must show no second file.
  QVERIFY(old.open(QIODevice::WriteOnly) && old.write("an older file") > 0);
  old.close();
  const QStringList run = {"--v1", "-5", "--v2", "2", "--m1", "3", "--m2", "4", "--e", "0.75",
                           "--steps", "2000"};
  const Result r = RunTrace(run + QStringList{"--plot", path});
  QCOMPARE(r.status, 0);
  QVERIFY2(r.err.isEmpty(), r.err.constData());
  QCOMPARE(r.out, RunTrace(run).out);  // the CSV as without a graph
  QCOMPARE(Entries(dir.path()), QStringList{"graph.svg"});
  // The same bytes as a lesson that followed the window's frames.
  const QByteArray svg = ReadFile(path);
  QCOMPARE(svg, QByteArray::fromStdString(FollowedGraph(-5, 2, 3, 4, 3, 2000, ".")));
  const auto problems = SvgProblems(path);
  // The skip comes last, so a machine without xmllint has still made all the comparisons above.
  if (!problems) QSKIP("no xmllint or SVG 1.1 DTD here (Debian's libxml2-utils, w3c-sgml-lib)");
  QVERIFY2(problems->isEmpty(), qPrintable(*problems));
}

void TraceCliTest::failedGraphWriteLeavesNoFile() {
  // The graph is written after the run, and no file may grow beyond 1000
  // bytes.
  QTemporaryDir dir;
  QVERIFY(dir.isValid());
  Invocation how;
  how.args = {"--steps", "20", "--plot", dir.filePath("g.svg").toStdString()};
  how.fileSizeLimit = 1000;
  const Result r = RunTrace(how);
  QCOMPARE(r.status, 1);
  QCOMPARE(OneLine(r), "quelvar-trace: cannot write '" + dir.filePath("g.svg") + "': " +
                           QString::fromLocal8Bit(std::strerror(EFBIG)));
  // All 21 rows are there because the graph is written after the run. There was no earlier file,
  // so nothing may remain.
  QCOMPARE(Rows(r.out).size(), 1 + 21);
  QCOMPARE(Entries(dir.path()), QStringList());
}

void TraceCliTest::millionSteps() {
  // The longest run: the graph and the impact table come out whole, the
  // graph small, and the lesson's memory stays within 64 MB.
  QTemporaryDir dir;
  QVERIFY(dir.isValid());
  const QString path = dir.filePath("long.svg");
  const Result r = RunTrace({"--v1", "6", "--v2", "-6", "--m2", "5", "--steps", "1000000",
                             "--impacts", "--plot", path});
  QCOMPARE(r.status, 0);
  QVERIFY2(r.err.isEmpty(), r.err.constData());
  const auto rows = Rows(r.out);
  // With e = 1 no energy is lost, so the balls keep meeting throughout the run and the table grows
  // with it.
  QVERIFY(rows.size() > 10000);
  QVERIFY(rows.last().startsWith("99"));
#if !defined(__SANITIZE_ADDRESS__)  // AddressSanitizer's shadow memory would count
  QVERIFY2(r.maxResidentKib < 64 * 1024, qPrintable(QString::number(r.maxResidentKib)));
#endif
  const QByteArray svg = ReadFile(path);
  // A million steps with even one byte each would exceed this, so the graph cannot hold a point
  // for every step.
  QVERIFY2(svg.size() < 200 * 1000, qPrintable(QString::number(svg.size())));
  QVERIFY(svg.contains("total 108.00"));  // kinetic energy kept at e = 1
  const auto problems = SvgProblems(path);
  if (!problems) QSKIP("no xmllint or SVG 1.1 DTD here (Debian's libxml2-utils, w3c-sgml-lib)");
  QVERIFY2(problems->isEmpty(), qPrintable(*problems));
}

int main(int argc, char** argv) {
  // Drawing the expected frames in this process needs a GUI application object. Its platform comes
  // from the test's own environment, while the child runs without any display settings.
  QGuiApplication app(argc, argv);
  TraceCliTest test;
  return QTest::qExec(&test, argc, argv);
}

#include "test_trace_cli.moc"
