// One model step, and one whole frame beside the memory work any frame of
// this size costs with QImage.
#include <QGuiApplication>
#include <QPainter>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "sim/Frame.h"
#include "ui/QImageCanvas.h"

using namespace quelvar;

namespace {

constexpr double kStepGoalNs = 20.0;
constexpr double kFrameGoalRatio = 3.0;

SimState RunningState() {
  SimState s;
  InitState(s, 4, -3, 2, 3);
  SetRestitution(s, 3);
  StartRun(s);
  return s;
}

void BM_Step(benchmark::State& state) {
  SimState s = RunningState();
  for (auto _ : state) {
    Step(s);
    benchmark::DoNotOptimize(s);
  }
}
BENCHMARK(BM_Step);

// Create the picture, compose, copy into the view's persistent picture,
// release: what the window does on every tick.
void BM_Frame(benchmark::State& state) {
  SimState s = RunningState();
  QImage view = NewViewPicture(600, 200);
  for (auto _ : state) {
    QImageCanvas canvas;
    ComposeFrame(s, canvas, ".");
    CopyFrameInto(canvas.Finish(), view);
    benchmark::DoNotOptimize(view.constBits());
  }
}
BENCHMARK(BM_Frame);

// The floor: a 620 x 200 32-bit QImage constructed, filled, drawn into the
// 600 x 200 one and destroyed.
void BM_FrameFloor(benchmark::State& state) {
  QImage view = NewViewPicture(600, 200);
  for (auto _ : state) {
    QImage frame(kFrameWidth, kFrameHeight, QImage::Format_RGB32);
    frame.fill(Qt::white);
    QPainter painter(&view);
    painter.drawImage(0, 0, frame);
    painter.end();
    benchmark::DoNotOptimize(view.constBits());
  }
}
BENCHMARK(BM_FrameFloor);

// Keeps the median of every benchmark while printing as usual.
class MedianKeeper : public benchmark::ConsoleReporter {
 public:
  std::map<std::string, double> medianNs;
  std::map<std::string, double> singleNs;

  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& run : runs) {
      const double ns = run.GetAdjustedRealTime() *
                        (1e9 / benchmark::GetTimeUnitMultiplier(run.time_unit));
      const std::string name = run.run_name.function_name;
      if (run.run_type == Run::RT_Aggregate && run.aggregate_name == "median")
        medianNs[name] = ns;
      else if (run.run_type == Run::RT_Iteration)
        singleNs[name] = ns;
    }
  }
  double Get(const std::string& name) const {
    const auto it = medianNs.find(name);
    return it != medianNs.end() ? it->second : singleNs.at(name);
  }
};

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);

  std::vector<char*> args(argv, argv + argc);
  std::string repetitions = "--benchmark_repetitions=10";
  std::string onlyAggregates = "--benchmark_report_aggregates_only=true";
  // Repetitions of the frame and its floor take turns, so that both see the
  // same state of the machine.
  std::string interleave = "--benchmark_enable_random_interleaving=true";
  bool repetitionsGiven = false;
  for (int i = 1; i < argc; ++i)
    if (std::string(argv[i]).rfind("--benchmark_repetitions", 0) == 0) repetitionsGiven = true;
  if (!repetitionsGiven) {
    args.push_back(repetitions.data());
    args.push_back(onlyAggregates.data());
    args.push_back(interleave.data());
  }
  int count = static_cast<int>(args.size());
  benchmark::Initialize(&count, args.data());
  if (benchmark::ReportUnrecognizedArguments(count, args.data())) return 1;

  MedianKeeper reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();

  if (!reporter.medianNs.count("BM_Step") && !reporter.singleNs.count("BM_Step")) return 0;
  const double step = reporter.Get("BM_Step");
  const double frame = reporter.Get("BM_Frame");
  const double floor = reporter.Get("BM_FrameFloor");
  std::printf("\n%-40s %12s %12s\n", "figure (medians)", "measured", "goal");
  std::printf("%-40s %9.1f ns %9.1f ns  %s\n", "Step()", step, kStepGoalNs,
              step < kStepGoalNs ? "met" : "MISSED");
  std::printf("%-40s %9.1f us\n", "frame (create, compose, copy, release)", frame / 1000);
  std::printf("%-40s %9.1f us\n", "floor (QImage construct, fill, draw)", floor / 1000);
  std::printf("%-40s %11.2f x %11.2f x  %s\n", "frame / floor", frame / floor, kFrameGoalRatio,
              frame / floor <= kFrameGoalRatio ? "met" : "MISSED");
  return 0;
}
