// The lesson's graph: axis ticks, the bins a run is reduced to, how thin
// the SVG is, and that it depends on nothing but the run.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "lesson/AxisTicks.h"
#include "lesson/GraphBins.h"
#include "lesson/GraphSvg.h"
#include "lesson/Lesson.h"
#include "tests/core/LessonWindow.h"

using namespace quelvar;

namespace {

template <typename Row>
std::string RowName(const testing::TestParamInfo<Row>& info) {
  return info.param.name;
}

struct TickCase {
  const char* name;
  double low, high;
  int intervals;
  bool widen;
  const char* separator;
  std::vector<std::string> labels;
};

class Ticks : public testing::TestWithParam<TickCase> {};

TEST_P(Ticks, AreRoundAndLabelledWithTheirDecimals) {
  const TickCase& c = GetParam();
  const AxisTicks ticks = MakeTicks(c.low, c.high, c.intervals, c.widen);
  std::vector<std::string> labels;
  for (std::int64_t i = ticks.firstIndex; i <= ticks.lastIndex; ++i)
    labels.push_back(ticks.Label(i, c.separator));
  EXPECT_EQ(labels, c.labels);
  EXPECT_EQ(std::to_string(ticks.Value(ticks.lastIndex)),
            std::to_string(std::strtod(c.labels.back().c_str(), nullptr)));
}

INSTANTIATE_TEST_SUITE_P(
    Lesson, Ticks,
    testing::Values(
        TickCase{"EnergyWidenedToFifteen", 0, 12.5, 4, true, ".", {"0", "5", "10", "15"}},
        TickCase{"MomentumBothSides", -24, 4, 4, true, ".", {"-30", "-20", "-10", "0", "10"}},
        TickCase{"UnitSpanInHalves", 0, 1, 4, true, ".", {"0.0", "0.5", "1.0"}},
        TickCase{"NegativeUnitSpan", -1, 0, 4, true, ".", {"-1.0", "-0.5", "0.0"}},
        TickCase{"TenthsReachTheEnd", 0, 0.3, 3, false, ".", {"0.0", "0.1", "0.2", "0.3"}},
        TickCase{"ShortRunWithAComma", 0, 1, 6, false, ",", {"0,0", "0,2", "0,4", "0,6", "0,8", "1,0"}},
        TickCase{"MillionStepsOfSeconds", 0, 33334, 6, false, ".", {"0", "10000", "20000", "30000"}},
        TickCase{"HundredthsAroundZero", -0.05, 0.04, 4, true, ".", {"-0.05", "0.00", "0.05"}}),
    RowName<TickCase>);

// A run's samples and events, step by step, as the lesson sees them.
struct Sampled {
  std::vector<GraphSample> samples;
  std::vector<std::uint8_t> events;
};

Sampled SampleRun(const RunSettings& settings, std::int32_t ticks) {
  LessonWindow window;
  RunFor(window, settings, ticks);
  const Lesson& lesson = window.lesson;
  Sampled run;
  for (std::int32_t step = 0; step <= lesson.LastStep(); ++step) {
    const StepValues v = lesson.Values(step);
    run.samples.push_back({v.p1, v.p2, v.p, v.ke});
  }
  run.events.assign(run.samples.size(), 0);
  for (const LessonEvent& event : lesson.Events())
    run.events[event.step] |= event.kind == LessonEventKind::kImpact        ? kImpactEvent
                              : event.kind == LessonEventKind::kWallBounce1 ? kWallBounce1Event
                                                                            : kWallBounce2Event;
  return run;
}

// The bins of steps 0..last straight from the samples: the smallest
// power-of-two width that needs at most `maxBins` bins.
std::vector<GraphBin> BatchBins(const Sampled& run, std::int32_t last, std::int32_t maxBins,
                                std::int32_t& width) {
  width = 1;
  while ((last + width) / width > maxBins) width *= 2;
  std::vector<GraphBin> bins;
  for (std::int32_t first = 0; first <= last; first += width) {
    GraphBin bin;
    const auto extent = [&](double GraphSample::*series) {
      Extent e{run.samples[first].*series, run.samples[first].*series, run.samples[first].*series, 0};
      for (std::int32_t s = first; s <= std::min(first + width - 1, last); ++s) {
        e.min = std::min(e.min, run.samples[s].*series);
        e.max = std::max(e.max, run.samples[s].*series);
        e.last = run.samples[s].*series;
      }
      return e;
    };
    bin.p1 = extent(&GraphSample::p1);
    bin.p2 = extent(&GraphSample::p2);
    bin.p = extent(&GraphSample::p);
    bin.ke = extent(&GraphSample::ke);
    for (std::int32_t s = first; s <= std::min(first + width - 1, last); ++s) bin.events |= run.events[s];
    bins.push_back(bin);
  }
  return bins;
}

bool operator==(const Extent& a, const Extent& b) {
  return a.first == b.first && a.min == b.min && a.max == b.max && a.last == b.last;
}

TEST(GraphBins, FollowingStepByStepEndsInTheBinsOfTheWholeRun) {
  // Masses 2 and 3 at e = 0.75: bounces, impacts and a slow settling.
  const Sampled run = SampleRun({"", 4, -3, 2, 3, 3}, 20000);
  constexpr std::int32_t kMaxBins = 8;  // small, so that the widths double many times
  GraphBins bins(kMaxBins);
  const std::vector<std::int32_t> checks = {0, 1, 7, 8, 9, 15, 16, 17, 100, 1023, 1024, 1025, 20000};
  std::size_t next = 0;
  for (std::int32_t step = 0; step <= 20000; ++step) {
    bins.Add(run.samples[step], run.events[step]);
    if (step != checks[next]) continue;
    ++next;
    SCOPED_TRACE("after step " + std::to_string(step));
    std::int32_t width = 0;
    const std::vector<GraphBin> expected = BatchBins(run, step, kMaxBins, width);
    EXPECT_EQ(bins.Steps(), step + 1);
    EXPECT_EQ(bins.BinWidth(), width);
    ASSERT_EQ(bins.Bins().size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
      const GraphBin& got = bins.Bins()[i];
      EXPECT_TRUE(got.p1 == expected[i].p1 && got.p2 == expected[i].p2 && got.p == expected[i].p &&
                  got.ke == expected[i].ke)
          << "bin " << i;
      EXPECT_EQ(got.events, expected[i].events) << "bin " << i;
    }
  }
  EXPECT_EQ(next, checks.size());
}

// The points of an SVG path's d attribute (M, L, H, V with absolute
// coordinates), x and y in pixels.
std::vector<std::pair<double, double>> PathPoints(const std::string& d) {
  std::vector<std::pair<double, double>> points;
  double x = 0, y = 0;
  const char* p = d.c_str();
  while (*p) {
    const char command = *p++;
    char* end = nullptr;
    if (command == 'M' || command == 'L') {
      x = std::strtod(p, &end);
      y = std::strtod(end, &end);
    } else if (command == 'H') {
      x = std::strtod(p, &end);
    } else if (command == 'V') {
      y = std::strtod(p, &end);
    } else if (command == 'h') {  // the dot of a single point
      std::strtod(p, &end);
    } else {
      ADD_FAILURE() << "unexpected path command " << command;
      return points;
    }
    p = end;
    points.push_back({x, y});
  }
  return points;
}

// The d attributes of the paths whose other attributes begin with
// `attributes`, in document order.
std::vector<std::string> Paths(const std::string& svg, const std::string& attributes) {
  std::vector<std::string> found;
  for (std::size_t at = svg.find("<path d=\""); at != std::string::npos;
       at = svg.find("<path d=\"", at + 1)) {
    const std::size_t start = at + 9, end = svg.find('"', start);
    const std::size_t close = svg.find("/>", end);
    if (svg.compare(end + 2, attributes.size(), attributes) == 0 && end + 2 + attributes.size() <= close)
      found.push_back(svg.substr(start, end - start));
  }
  return found;
}

std::size_t Count(const std::string& text, const std::string& what) {
  std::size_t n = 0;
  for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
  return n;
}

TEST(GraphSvg, LongRunIsThinnedToThePlotsColumns) {
  // Masses 1 and 5 at 6 and -6 units: the fastest run, an event every few
  // dozen steps.
  LessonWindow window;
  RunFor(window, {"", 6, -6, 1, 5, 4}, 100000);
  const std::string svg = window.lesson.GraphSvg(".");
  EXPECT_LT(svg.size(), 200u * 1000);

  const std::vector<std::string> curves = Paths(svg, "stroke=\"#ff0000\" stroke-width");
  ASSERT_GE(curves.size(), 1u);  // the curve, then the legend's line
  std::map<int, int> perColumn;
  for (const auto& [x, y] : PathPoints(curves[0])) ++perColumn[static_cast<int>(x)];
  ASSERT_GT(perColumn.size(), kGraphPlotWidth / 2u);
  for (const auto& [column, count] : perColumn) EXPECT_LE(count, 8) << "column " << column;

  // Every kind of event is marked, never more than one mark of a kind in
  // five pixels.
  const std::vector<std::string> impacts = Paths(svg, "stroke=\"#800000\" stroke-dasharray");
  const std::vector<std::string> walls1 = Paths(svg, "fill=\"#ff0000\"");
  const std::vector<std::string> walls2 = Paths(svg, "fill=\"#0000ff\"");
  ASSERT_EQ(impacts.size(), 2u);  // the plots' and the legend's
  ASSERT_EQ(walls1.size(), 2u);
  ASSERT_EQ(walls2.size(), 2u);
  const std::size_t maxMarks = kGraphPlotWidth / 5 + 1;
  EXPECT_GT(Count(impacts[0], "M"), maxMarks / 2);  // two segments, one per plot
  EXPECT_LE(Count(impacts[0], "M"), 2 * maxMarks);
  EXPECT_GT(Count(walls1[0], "z"), 0u);
  EXPECT_LE(Count(walls1[0], "z"), maxMarks);
  EXPECT_GT(Count(walls2[0], "z"), 0u);
  EXPECT_LE(Count(walls2[0], "z"), maxMarks);
}

TEST(GraphSvg, IsAFunctionOfTheRunOnly) {
  // A window that drew its graph on every frame, and one that reached the
  // same run another way: track bars moved back and forth and a Restart
  // before Start.
  LessonWindow live;
  live.Set({"", -5, 2, 3, 4, 3});
  live.Start();
  std::string drawn;
  for (int tick = 0; tick < 3000; ++tick) {
    live.Frame();
    drawn = live.lesson.GraphSvg(",");
  }

  LessonWindow other;
  other.Set({"", 6, 6, 5, 5, 0});
  RestartState(other.s, -5, 2, 3, 4);
  other.Frame();
  SetMass2(other.s, 4);
  other.Frame();
  SetRestitution(other.s, 3);
  other.Start();
  other.Ticks(3000);
  EXPECT_FALSE(other.lesson.ChangedByControls());
  EXPECT_EQ(other.lesson.GraphSvg(","), drawn);
  EXPECT_NE(other.lesson.GraphSvg("."), drawn);
}

TEST(GraphSvg, ShowsTheLastValuesWithTheSeparator) {
  LessonWindow window;
  RunFor(window, {"", 4, -3, 1, 1, 0}, 100);  // after the impact: both at 0.5
  const std::string svg = window.lesson.GraphSvg(",");
  EXPECT_NE(svg.find(">total 1,00<"), std::string::npos);
  EXPECT_NE(svg.find(">ball 1 0,50<"), std::string::npos);
  EXPECT_NE(svg.find(">total 0,25<"), std::string::npos);
  EXPECT_EQ(window.lesson.GraphSummary(","),
            "Momentum and kinetic energy over time. At t = 3,33 s the total momentum is 1,00 "
            "(mass \xC3\x97 velocity units) and the total kinetic energy 0,25 (mass \xC3\x97 "
            "velocity units squared).");
  EXPECT_NE(svg.find("<desc>" + window.lesson.GraphSummary(",") + "</desc>"), std::string::npos);
}

TEST(GraphSvg, SeparatorsThatXmlCannotHoldAsTheyAre) {
  LessonWindow window;
  const struct {
    const char* separator;
    const char* shown;  // in the legend's "total 1?00"
  } cases[] = {{"&", "&amp;"}, {"<", "&lt;"}, {"\x01", "."}, {"\xFF", "."},
               {"\xC2", "."}, {",,", "."}, {"\xD9\xAB", "\xD9\xAB"}};
  for (const auto& c : cases) {
    const std::string svg = window.lesson.GraphSvg(c.separator);
    EXPECT_NE(svg.find(std::string(">total 1") + c.shown + "00<"), std::string::npos) << c.shown;
    EXPECT_EQ(svg.find('\x01'), std::string::npos);
    EXPECT_EQ(svg.find("&<"), std::string::npos);
  }
}

std::uint64_t Fnv1a(const std::string& bytes) {
  std::uint64_t hash = 0xcbf29ce484222325u;
  for (unsigned char c : bytes) hash = (hash ^ c) * 0x100000001b3u;
  return hash;
}

TEST(GraphSvg, HasTheSameBytesOnEveryPlatform) {
  // The page's module (WebAssembly) and quelvar-trace (native) must write
  // the same file for the same run. Digests made by the native x86-64
  // build; after a deliberate change of the graph, take the new ones from
  // this test's failure messages there.
  const struct {
    RunSettings settings;
    std::int32_t ticks;
    const char* separator;
    std::uint64_t digest;
  } cases[] = {
      {{"", 4, -3, 1, 1, 4}, 300, ".", 3652708266209231747u},
      {{"", 6, -6, 1, 5, 4}, 20000, ",", 5952219766500468444u},
      {{"", 4, -3, 2, 3, 0}, 1500, ".", 6931518475466123819u},
      {{"", -5, 2, 3, 4, 3}, 7000, "\xD9\xAB", 7339402675052789964u},
  };
  for (const auto& c : cases) {
    LessonWindow window;
    RunFor(window, c.settings, c.ticks);
    EXPECT_EQ(Fnv1a(window.lesson.GraphSvg(c.separator)), c.digest)
        << c.settings.v1 << ' ' << c.settings.v2 << ' ' << c.settings.m1 << ' ' << c.settings.m2;
  }
}

TEST(GraphSvg, BeforeStartShowsStepZero) {
  const Lesson lesson;  // the window not yet followed: a state at rest
  const std::string svg = lesson.GraphSvg(".");
  EXPECT_NE(svg.find(">total 0.00<"), std::string::npos);
  // Each curve is a dot at the time axis' start.
  const std::vector<std::string> curves = Paths(svg, "stroke=\"#000000\" stroke-width=\"2\"");
  ASSERT_GE(curves.size(), 2u);
  EXPECT_EQ(curves[0].substr(0, 4), "M60 ");
  EXPECT_EQ(curves[0].substr(curves[0].size() - 2), "h0");
}

// The <text> elements of an SVG document, in order.
std::vector<std::string> Texts(const std::string& svg) {
  std::vector<std::string> texts;
  for (std::size_t at = svg.find("<text"); at != std::string::npos; at = svg.find("<text", at + 1))
    texts.push_back(svg.substr(at, svg.find("</text>", at) - at));
  return texts;
}

TEST(GraphSvg, CompactTimeAxisHoldsStillUntilTheRunPassesItsLastTick) {
  // At 3.33 s and 3.67 s: the page's graph runs to the 4 s tick both times,
  // its labels unchanged; the saved graph ends at the last step.
  LessonWindow window;
  RunFor(window, {"", 4, -3, 1, 1, 4}, 100);
  const std::string compactAt100 = window.lesson.CompactGraphSvg(".");
  const std::string fullAt100 = window.lesson.GraphSvg(".");
  window.Ticks(10);
  const std::string compactAt110 = window.lesson.CompactGraphSvg(".");
  EXPECT_EQ(Texts(compactAt110), Texts(compactAt100));
  EXPECT_NE(Texts(window.lesson.GraphSvg(".")), Texts(fullAt100));
  const int right = kCompactGraph.left + kCompactGraph.plotWidth;
  EXPECT_NE(compactAt100.find("<text x=\"" + std::to_string(right) + "\" y=\"181\" text-anchor=\"middle\">4</text>"),
            std::string::npos);
  const std::vector<std::string> curves = Paths(compactAt110, "stroke=\"#000000\" stroke-width=\"2\"");
  ASSERT_GE(curves.size(), 1u);
  double lastX = 0;
  for (const auto& [x, y] : PathPoints(curves[0])) lastX = std::max(lastX, x);
  EXPECT_NEAR(lastX, kCompactGraph.left + kCompactGraph.plotWidth * (110 / 30.0) / 4, 0.1);

  // Past the tick, the axis reaches the next one.
  window.Ticks(30);
  EXPECT_NE(window.lesson.CompactGraphSvg(".").find(">5</text>"), std::string::npos);
}

}  // namespace
