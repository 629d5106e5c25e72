// One model step, and one whole frame beside the memory work any frame of
// this size costs.
#include <benchmark/benchmark.h>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "render/PixelCanvas.h"
#include "sim/Frame.h"

using namespace quelvar;

namespace {

constexpr double kStepGoalNs = 20.0;
constexpr double kFrameGoalRatio = 1.5;
constexpr int kViewWidth = 600;  // pixels of the window's image view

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
  std::vector<std::uint32_t> view(kViewWidth * kFrameHeight, PixelOf(kWhite));
  for (auto _ : state) {
    PixelCanvas canvas;
    ComposeFrame(s, canvas, ".");
    CopyPicture(canvas, view.data(), kViewWidth, kFrameHeight);
    benchmark::DoNotOptimize(view.data());
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_Frame);

// The floor: the memory work any frame of this size costs. A 620 x 200
// 32-bit picture allocated, filled, copied row by row into the 600 x 200
// view and freed.
void BM_FrameFloor(benchmark::State& state) {
  constexpr std::size_t kFrameBytes = std::size_t{kFrameWidth} * kFrameHeight * 4;
  std::vector<std::uint32_t> view(kViewWidth * kFrameHeight, PixelOf(kWhite));
  for (auto _ : state) {
    auto* frame = static_cast<std::uint32_t*>(std::malloc(kFrameBytes));
    if (frame == nullptr) {
      state.SkipWithError("out of memory");
      break;
    }
    std::memset(frame, 0xFF, kFrameBytes);
    benchmark::DoNotOptimize(frame);
    for (int y = 0; y < kFrameHeight; ++y)
      std::memcpy(view.data() + y * kViewWidth, frame + y * kFrameWidth, kViewWidth * 4);
    std::free(frame);
    benchmark::DoNotOptimize(view.data());
    benchmark::ClobberMemory();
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
  std::printf("%-40s %9.1f us\n", "floor (malloc, memset, row copy, free)", floor / 1000);
  std::printf("%-40s %11.2f x %11.2f x  %s\n", "frame / floor", frame / floor, kFrameGoalRatio,
              frame / floor <= kFrameGoalRatio ? "met" : "MISSED");
  return 0;
}
