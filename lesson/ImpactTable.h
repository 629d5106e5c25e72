#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>

namespace quelvar {

// One ball–ball impact of a run: what the impact law received and gave.
struct ImpactRow {
  std::int32_t step = 0;  // the step in which the impact law acted
  double t = 0.0;         // step × dt, seconds
  // Velocities in pixels per second, the model's values. "Before" is the
  // previous step's, with the sign that a wall contact earlier in the same
  // step gave it: what the impact law received.
  double v1Before = 0.0, v2Before = 0.0, v1After = 0.0, v2After = 0.0;
  std::int32_t m1 = 1, m2 = 1;
  std::int32_t scale = 40;  // pixels per second per velocity unit
  // Totals in velocity units (lesson/Quantities.h).
  double pBefore = 0.0, pAfter = 0.0;    // mass × velocity units
  double keBefore = 0.0, keAfter = 0.0;  // mass × velocity units squared
  // The share of the kinetic energy lost, percent; none when there was none
  // to lose.
  std::optional<double> keLostPercent;
  // e = (v2′ − v1′)/(v1 − v2), measured; none when v1 = v2 before.
  std::optional<double> eMeasured;
};

// The row for an impact that turned `v1Before`, `v2Before` into `v1After`,
// `v2After` (pixels per second) in `step`.
ImpactRow MakeImpactRow(std::int32_t step, double dt, double v1Before, double v2Before,
                        double v1After, double v2After, std::int32_t m1, std::int32_t m2,
                        std::int32_t scale);

// The table's columns, for programs: the step and its time, what went into
// the impact law and came out of it (velocities in velocity units, p in
// mass × velocity units, ke in mass × velocity units squared), the share of
// ke lost in percent and the measured e.
constexpr const char* kImpactCsvHeader =
    "step,t,v1_in,v2_in,v1_out,v2_out,p_in,p_out,ke_in,ke_out,ke_lost_percent,e";
constexpr int kImpactColumns = 12;

// The row as CSV: numbers in the shortest form that reads back to the same
// double, with a point; an empty cell where the row has no value. No line
// end.
std::string ImpactCsvRow(const ImpactRow& row);

// The row's cells as people read them, in the order of kImpactCsvHeader:
// the step as a whole number, every other number with two decimals and
// `decimalSeparator` (velocities exactly as the frame shows them), an empty
// string where the row has no value.
std::array<std::string, kImpactColumns> ImpactCells(const ImpactRow& row,
                                                    const std::string& decimalSeparator);

}  // namespace quelvar
