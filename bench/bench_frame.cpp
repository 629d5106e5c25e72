// One whole frame beside the memory work any frame of this size costs.
// (One model step is measured by bench_step.)
#include <benchmark/benchmark.h>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "bench/MedianKeeper.h"
#include "bench/RunningState.h"
#include "render/PixelCanvas.h"
#include "sim/Frame.h"

using namespace quelvar;

namespace {

constexpr double kFrameGoalRatio = 1.5;

// Create the picture, compose, copy into the view's persistent picture,
// release: what the window does on every tick.
void BM_Frame(benchmark::State& state) {
  SimState s = RunningState();
  std::vector<std::uint32_t> view(kViewWidth * kViewHeight, PixelOf(kWhite));
  for (auto _ : state) {
    PixelCanvas canvas;
    ComposeFrame(s, canvas, ".");
    CopyPicture(canvas, view.data(), kViewWidth, kViewHeight);
    benchmark::DoNotOptimize(view.data());
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_Frame);

// The floor: the memory work any frame of this size costs. A frame-sized
// 32-bit picture allocated, filled, copied row by row into the view and
// freed.
void BM_FrameFloor(benchmark::State& state) {
  constexpr std::size_t kFrameBytes = std::size_t{kFrameWidth} * kFrameHeight * 4;
  std::vector<std::uint32_t> view(kViewWidth * kViewHeight, PixelOf(kWhite));
  for (auto _ : state) {
    auto* frame = static_cast<std::uint32_t*>(std::malloc(kFrameBytes));
    if (frame == nullptr) {
      state.SkipWithError("out of memory");
      break;
    }
    std::memset(frame, 0xFF, kFrameBytes);
    benchmark::DoNotOptimize(frame);
    for (int y = 0; y < kViewHeight; ++y)
      std::memcpy(view.data() + y * kViewWidth, frame + y * kFrameWidth, kViewWidth * 4);
    std::free(frame);
    benchmark::DoNotOptimize(view.data());
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_FrameFloor);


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

  const double frame = reporter.Get("BM_Frame");
  const double floor = reporter.Get("BM_FrameFloor");
  if (frame == 0 || floor == 0) return 0;  // a filter left one out
  std::printf("\n%-40s %12s %12s\n", "figure (processor time, medians)", "measured", "goal");
  std::printf("%-40s %9.1f us\n", "frame (create, compose, copy, release)", frame / 1000);
  std::printf("%-40s %9.1f us\n", "floor (malloc, memset, row copy, free)", floor / 1000);
  std::printf("%-40s %11.2f x %11.2f x  %s\n", "frame / floor", frame / floor, kFrameGoalRatio,
              frame / floor <= kFrameGoalRatio ? "met" : "MISSED");
  return 0;
}
