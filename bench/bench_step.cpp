// One model step, and the arithmetic of one frame (the step, both arrow tips
// and both velocity texts, drawn nowhere), with whichever Extended this
// executable is built with. bench/step_figures.sh runs the native and the
// software build in turns and prints them side by side.
#include <benchmark/benchmark.h>

#include <array>
#include <cstdio>
#include <string>
#include <vector>

#include "bench/MedianKeeper.h"
#include "bench/RunningState.h"
#include "sim/Canvas.h"
#include "sim/Extended.h"
#include "sim/Frame.h"
#include "sim/NullCanvas.h"

using namespace quelvar;

namespace {

void BM_Step(benchmark::State& state) {
  SimState s = RunningState();
  for (auto _ : state) {
    Step(s);
    benchmark::DoNotOptimize(s);
  }
}
BENCHMARK(BM_Step);


void BM_FrameArithmetic(benchmark::State& state) {
  SimState s = RunningState();
  NullCanvas canvas;
  for (auto _ : state) {
    ComposeFrame(s, canvas, ".");
    benchmark::DoNotOptimize(s);
  }
}
BENCHMARK(BM_FrameArithmetic);


}  // namespace

int main(int argc, char** argv) {
  std::vector<char*> args(argv, argv + argc);
  std::string repetitions = "--benchmark_repetitions=5";
  std::string onlyAggregates = "--benchmark_report_aggregates_only=true";
  args.push_back(repetitions.data());
  args.push_back(onlyAggregates.data());
  int count = static_cast<int>(args.size());
  benchmark::Initialize(&count, args.data());
  if (benchmark::ReportUnrecognizedArguments(count, args.data())) return 1;
  MedianKeeper reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  // One line per figure for step_figures.sh: "figure <type> <name> <ns>",
  // after a line break that ends the console reporter's colour codes.
  std::printf("\n");
  for (const auto& [name, ns] : reporter.medianNs)
    std::printf("figure %s %s %.2f\n", kExtendedIsSoftware ? "software" : "native", name.c_str(), ns);
  return 0;
}
