// Measurements of the main window in a running program, printed as
// "name value" lines for window_figures.sh. Each mode starts the program as
// its entry does, or, for comparison, a bare Qt Widgets window that only
// shows a picture the size of the view.
//
//   window_probe startup quelvar|bare LAUNCH_NS  time from LAUNCH_NS
//       (CLOCK_REALTIME, taken just before the launch) to the first paint of
//       the picture, then exits
//   window_probe animate quelvar|bare  animates until killed: Quelvar with
//       Start pressed, the bare window composing the same frame every
//       timer period
//   window_probe ticks      the period of 300 animation timer ticks, beside
//       the period the timer is set to
//   window_probe soak N     resident memory growth over N frames
#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QPainter>
#include <QTimer>
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <ctime>
#include <unistd.h>
#include <vector>

#include "render/PixelCanvas.h"
#include "sim/Frame.h"
#include "ui/Application.h"
#include "ui/Unit1.h"
#include "ui/widgets/ImageView.h"

using namespace quelvar;

namespace {

long long NowNs() {
  timespec t{};
  clock_gettime(CLOCK_REALTIME, &t);
  return t.tv_sec * 1'000'000'000LL + t.tv_nsec;
}

double ResidentMiB() {
  long pages = 0, resident = 0;
  if (FILE* f = std::fopen("/proc/self/statm", "r")) {
    if (std::fscanf(f, "%ld %ld", &pages, &resident) != 2) resident = 0;
    std::fclose(f);
  }
  return resident * static_cast<double>(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

// Reports the first paint of `widget` and ends the program.
class FirstPaint : public QObject {
 public:
  FirstPaint(QWidget* widget, long long launchNs) : launchNs_(launchNs) {
    widget->installEventFilter(this);
  }
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Paint && !seen_) {
      seen_ = true;
      QTimer::singleShot(0, [this] {
        std::printf("first_frame_ms %.2f\n", (NowNs() - launchNs_) / 1e6);
        std::fflush(stdout);
        QCoreApplication::exit(0);
      });
    }
    return QObject::eventFilter(watched, event);
  }

 private:
  long long launchNs_;
  bool seen_ = false;
};

// The bare window: a picture the size of the view, shown unscaled; when
// animating, a frame of the model composed into it every timer period.
class BareWindow : public QWidget {
 public:
  explicit BareWindow(bool animate) : picture_(kViewWidth, kViewHeight, QImage::Format_RGB32) {
    picture_.fill(Qt::white);
    setFixedSize(kViewWidth, kViewHeight);
    quelvar::InitState(state_, 4, -3, 1, 1);
    quelvar::StartRun(state_);
    if (animate) {
      timer_.setTimerType(Qt::PreciseTimer);
      connect(&timer_, &QTimer::timeout, this, [this] {
        quelvar::PixelCanvas canvas;
        quelvar::ComposeFrame(state_, canvas, ".");
        quelvar::CopyPicture(canvas, reinterpret_cast<std::uint32_t*>(picture_.bits()),
                             picture_.width(), picture_.height());
        update();
      });
      timer_.start(kTimerPeriodMs);
    }
  }

 protected:
  void paintEvent(QPaintEvent*) override { QPainter(this).drawImage(0, 0, picture_); }

 private:
  QImage picture_;
  QTimer timer_;
  quelvar::SimState state_;
};

void PressStart(TForm1& form) { form.findChild<QAction*>(QStringLiteral("Start1"))->trigger(); }

int Usage() {
  std::fprintf(stderr, "usage: window_probe startup|animate quelvar|bare [LAUNCH_NS] | ticks | soak N\n");
  return 2;
}

}  // namespace

int main(int argc, char* argv[]) {
  if (argc < 2) return Usage();
  const std::string mode = argv[1];
  const std::string which = argc > 2 ? argv[2] : "";
  // The bare window is a plain Qt application; Quelvar's modes set up the
  // application as the program does.
  const bool bare = which == "bare";
  if (!bare) PrepareEnvironment();
  QApplication application(argc, argv);
  if (!bare) ConfigureApplication(application);

  if (mode == "startup" && argc == 4) {
    const long long launch = std::atoll(argv[3]);
    if (bare) {
      BareWindow window(false);
      window.show();
      FirstPaint probe(&window, launch);
      return QApplication::exec();
    }
    // The window shows itself and draws its first frame as it is created;
    // the paint comes once the event loop runs.
    TForm1 form;
    FirstPaint probe(form.findChild<ImageView*>(QStringLiteral("wykres1")), launch);
    return QApplication::exec();
  }

  if (mode == "animate") {
    if (bare) {
      BareWindow window(true);
      window.show();
      return QApplication::exec();
    }
    TForm1 form;
    PressStart(form);
    return QApplication::exec();
  }

  if (mode == "ticks") {
    TForm1 form;
    QTimer* timer = form.findChild<QTimer*>(QStringLiteral("Timer1"));
    std::vector<qint64> at;
    QElapsedTimer clock;
    clock.start();
    QObject::connect(timer, &QTimer::timeout, [&] {
      at.push_back(clock.nsecsElapsed());
      if (at.size() == 301) QCoreApplication::exit(0);
    });
    PressStart(form);
    QApplication::exec();
    std::vector<double> periods;
    for (size_t i = 1; i < at.size(); ++i) periods.push_back((at[i] - at[i - 1]) / 1e6);
    double sum = 0;
    for (double p : periods) sum += p;
    std::sort(periods.begin(), periods.end());
    std::printf("tick_period_ms %d\n", kTimerPeriodMs);
    std::printf("tick_mean_ms %.3f\n", sum / periods.size());
    std::printf("tick_p99_ms %.3f\n", periods[periods.size() * 99 / 100]);
    return 0;
  }

  if (mode == "soak" && argc == 3) {
    const long frames = std::atol(argv[2]);
    TForm1 form;
    PressStart(form);
    const auto run = [&form](long n) {
      for (long i = 0; i < n; ++i) {
        form.rysunek();
        if (i % 500 == 0) QCoreApplication::processEvents();
      }
      QCoreApplication::processEvents();
    };
    run(2000);  // caches, fonts and the heap settle first
    const double before = ResidentMiB();
    run(frames);
    const double after = ResidentMiB();
    std::printf("soak_frames %ld\nsoak_rss_before_mib %.2f\nsoak_rss_growth_mib %.3f\n", frames,
                before, after - before);
    return 0;
  }
  return Usage();
}
