// What following a run for the lesson costs: one step followed, the
// panel's work per frame after a long run, the graph of a million steps,
// and the memory of a million steps' history, each printed beside its goal
// or floor. The fastest run is measured (masses 1 and 5 at 6 and -6 units,
// e = 1): the most events per step.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>
#include <vector>

#include "bench/MedianKeeper.h"
#include "lesson/Lesson.h"
#include "sim/SimState.h"

using namespace quelvar;

namespace {

constexpr double kPanelGoalUs = 2000;          // the page's panel, per frame
constexpr double kGraphGoalMs = 1000;          // --plot of a million steps
constexpr double kGraphSizeGoalBytes = 200e3;  // its file
constexpr double kHistoryGoalBytes = 64.0 * 1024 * 1024;

std::size_t graphBytes = 0;
std::size_t historyBytes = 0;

// A run started as the window starts it, with its lesson.
struct FollowedRun {
  SimState s;
  Lesson lesson;

  FollowedRun() {
    InitState(s, 6, -6, 1, 5);
    SetMass1(s, 1);
    SetMass2(s, 5);
    Frame();
    StartRun(s);
  }

  void Frame() {
    const SimState before = s;
    Step(s);
    lesson.Follow(before, s);
  }
};

void BM_Step(benchmark::State& state) {
  FollowedRun run;
  for (auto _ : state) {
    Step(run.s);
    benchmark::DoNotOptimize(run.s);
  }
}
BENCHMARK(BM_Step);

void BM_StepFollowed(benchmark::State& state) {
  FollowedRun run;
  for (auto _ : state) {
    run.Frame();
    // A fresh lesson now and then, so that the history's growth is measured
    // without the memory of hours of steps.
    if (run.lesson.LastStep() == 1'000'000) run.lesson = Lesson();
  }
}
BENCHMARK(BM_StepFollowed);

// What the page's panel does on each frame after 100,000 steps: follow
// the step, take the step's texts, any new impact row's cells, the graph
// and its text alternative.
void BM_PanelFrame(benchmark::State& state) {
  FollowedRun run;
  for (int i = 0; i < 100'000; ++i) run.Frame();
  std::size_t impactsShown = run.lesson.Impacts().size();
  for (auto _ : state) {
    run.Frame();
    benchmark::DoNotOptimize(run.lesson.Texts(run.lesson.LastStep(), ","));
    for (; impactsShown < run.lesson.Impacts().size(); ++impactsShown)
      benchmark::DoNotOptimize(ImpactCells(run.lesson.Impacts()[impactsShown], ","));
    benchmark::DoNotOptimize(run.lesson.GraphSvg(","));
    benchmark::DoNotOptimize(run.lesson.GraphSummary(","));
  }
}
BENCHMARK(BM_PanelFrame)->Unit(benchmark::kMicrosecond);

void BM_GraphOfAMillionSteps(benchmark::State& state) {
  FollowedRun run;
  for (int i = 0; i < 1'000'000; ++i) run.Frame();
  historyBytes = run.lesson.HistoryBytes();
  for (auto _ : state) {
    const std::string svg = run.lesson.GraphSvg(".");
    graphBytes = svg.size();
    benchmark::DoNotOptimize(svg);
  }
}
BENCHMARK(BM_GraphOfAMillionSteps)->Unit(benchmark::kMillisecond);

const char* Verdict(bool met) { return met ? "met" : "MISSED"; }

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

  const double stepNs = reporter.Get("BM_Step");
  const double followedNs = reporter.Get("BM_StepFollowed");
  const double panelUs = reporter.Get("BM_PanelFrame") / 1e3;
  const double graphMs = reporter.Get("BM_GraphOfAMillionSteps") / 1e6;
  std::printf("\n%-44s %14s %22s\n", "figure (CPU medians)", "measured", "goal or floor");
  std::printf("%-44s %11.1f ns %14.1f ns floor (Step alone)\n", "a step followed by the lesson",
              followedNs, stepNs);
  std::printf("%-44s %11.1f us %14.0f us goal (the page's): %s\n",
              "panel's work per frame after 100,000 steps", panelUs, kPanelGoalUs,
              Verdict(panelUs <= kPanelGoalUs));
  std::printf("%-44s %11.2f ms %14.0f ms goal: %s\n", "graph of 1,000,000 steps written",
              graphMs, kGraphGoalMs, Verdict(graphMs <= kGraphGoalMs));
  std::printf("%-44s %11.1f KB %14.0f KB goal: %s\n", "graph of 1,000,000 steps, size",
              graphBytes / 1e3, kGraphSizeGoalBytes / 1e3, Verdict(graphBytes <= kGraphSizeGoalBytes));
  std::printf("%-44s %11.1f MB %14.0f MB goal: %s\n", "history of 1,000,000 steps, memory",
              historyBytes / (1024.0 * 1024), kHistoryGoalBytes / (1024 * 1024),
              Verdict(historyBytes <= kHistoryGoalBytes));
  return 0;
}
