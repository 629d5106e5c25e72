// A minute of animation as the page saves it: 2,000 frames of a run
// composed again and encoded as one GIF, beside composing them alone (which
// any way of saving the run costs). quelvar-trace's whole run beside
// ImageMagick's is measured by gif_figures.sh.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>
#include <vector>

#include "bench/MedianKeeper.h"
#include "gif/RunAnimation.h"
#include "render/PixelCanvas.h"
#include "sim/Frame.h"

using namespace quelvar;

namespace {

constexpr int kFrames = 2000;  // about a minute at one frame per 30 ms
constexpr double kGoalMs = 2000;

// The run of the figures (v1 6, v2 -6, m1 1, m2 5, e 0.5) as quelvar-trace
// makes it: the window as created, the track bars moved (each a redraw),
// then from Start the frame on screen, then one per tick. Gives each frame
// to `frame`.
template <typename FrameUse>
void ComposeRun(PixelCanvas& canvas, FrameUse frame) {
  SimState s;
  InitState(s, 4, -3, 1, 1);
  ComposeFrame(s, canvas, ".");
  SetVelocity1(s, 6);
  ComposeFrame(s, canvas, ".");
  SetVelocity2(s, -6);
  ComposeFrame(s, canvas, ".");
  SetMass2(s, 5);
  ComposeFrame(s, canvas, ".");
  SetRestitution(s, 2);
  StartRun(s);
  for (int k = 0; k < kFrames; ++k) {
    if (k > 0) ComposeFrame(s, canvas, ".");
    frame(canvas);
  }
}

std::size_t fileBytes = 0;

void BM_ComposeAndEncode(benchmark::State& state) {
  PixelCanvas canvas;
  for (auto _ : state) {
    GifEncoder gif = RunAnimationEncoder();
    ComposeRun(canvas, [&](const PixelCanvas& c) { gif.AddFrame(c.width(), c.height(), c.pixels()); });
    const std::string file = gif.Finish();
    if (file.empty()) {
      state.SkipWithError(gif.error().c_str());
      break;
    }
    fileBytes = file.size();
    benchmark::DoNotOptimize(file.data());
  }
}
BENCHMARK(BM_ComposeAndEncode)->Unit(benchmark::kMillisecond);

void BM_ComposeOnly(benchmark::State& state) {
  PixelCanvas canvas;
  for (auto _ : state) {
    ComposeRun(canvas, [](const PixelCanvas& c) { benchmark::DoNotOptimize(c.pixels()); });
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_ComposeOnly)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  std::vector<char*> args(argv, argv + argc);
  std::string repetitions = "--benchmark_repetitions=5";
  std::string onlyAggregates = "--benchmark_report_aggregates_only=true";
  // Repetitions of the two take turns, so that both see the same state of
  // the machine.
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

  const double whole = reporter.Get("BM_ComposeAndEncode") / 1e6;
  const double compose = reporter.Get("BM_ComposeOnly") / 1e6;
  if (whole == 0 || compose == 0) return 0;  // a filter left one out
  std::printf("\n%-48s %12s %12s\n", "figure (2,000 frames, processor time, medians)", "measured",
              "goal");
  std::printf("%-48s %9.0f ms %9.0f ms  %s\n", "compose and encode (native; the page's minute)",
              whole, kGoalMs, whole <= kGoalMs ? "met" : "MISSED");
  std::printf("%-48s %9.0f ms\n", "floor: compose alone", compose);
  std::printf("%-48s %9.0f ms\n", "encoding", whole - compose);
  std::printf("%-48s %9.0f KB\n", "file", fileBytes / 1000.0);
  return 0;
}
