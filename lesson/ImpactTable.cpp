/*
 * Turns one collision into a table row and then into text. MakeImpactRow does all the arithmetic
 * once, and ImpactCsvRow and ImpactCells only format the stored results, one for programs and one
 * for readers, so both show the same impact. Velocities stay in pixels per second in the row and
 * are converted when written.
 */
#include "lesson/ImpactTable.h"

#include "lesson/NumberText.h"
#include "lesson/Quantities.h"
#include "sim/Extended.h"
#include "sim/FixedFormat.h"
#include "sim/Frame.h"

namespace quelvar {

ImpactRow MakeImpactRow(std::int32_t step, double dt, double v1Before, double v2Before,
                        double v1After, double v2After, std::int32_t m1, std::int32_t m2,
                        std::int32_t scale) {
  ImpactRow row;
  row.step = step;
  row.t = step * dt;
  row.v1Before = v1Before;
  row.v2Before = v2Before;
  row.v1After = v1After;
  row.v2After = v2After;
  row.m1 = m1;
  row.m2 = m2;
  row.scale = scale;
  row.pBefore = Momentum(m1, v1Before, m2, v2Before, scale);
  row.pAfter = Momentum(m1, v1After, m2, v2After, scale);
  row.keBefore = KineticEnergy(m1, v1Before, m2, v2Before, scale);
  row.keAfter = KineticEnergy(m1, v1After, m2, v2After, scale);
  // Without kinetic energy the division has no meaning, so the value stays empty. Equal masses of
  // 1 meeting at 5 and -5 units and leaving at -2.5 and 2.5 go from 25 to 6.25, a loss of 75
  // percent.
  if (row.keBefore != 0)
    row.keLostPercent =
        static_cast<double>((Extended(row.keBefore) - row.keAfter) / row.keBefore * 100);
  // The scale cancels in this ratio, so pixels per second serve directly: 200 and -200 in, -100
  // and 100 out give 200 / 400 = 0.5.
  if (v1Before != v2Before)
    row.eMeasured =
        static_cast<double>((Extended(v2After) - v1After) / (Extended(v1Before) - v2Before));
  return row;
}

std::string ImpactCsvRow(const ImpactRow& row) {
  const auto units = [&](double v) { return ShortestText(static_cast<double>(VelocityUnits(v, row.scale))); };
  const auto optional = [](const std::optional<double>& value) {
    return value ? ShortestText(*value) : std::string();
  };
  std::string csv = std::to_string(row.step) + ',' + ShortestText(row.t);
  for (double v : {row.v1Before, row.v2Before, row.v1After, row.v2After}) csv += ',' + units(v);
  for (double value : {row.pBefore, row.pAfter, row.keBefore, row.keAfter})
    csv += ',' + ShortestText(value);
  // An absent value still gets its comma, which keeps the later columns in place.
  csv += ',' + optional(row.keLostPercent) + ',' + optional(row.eMeasured);
  return csv;
}

std::array<std::string, kImpactColumns> ImpactCells(const ImpactRow& row,
                                                    const std::string& decimalSeparator) {
  const auto number = [&](double value) { return fixed(Extended(value), decimalSeparator); };
  const auto velocity = [&](double v) { return VelocityInUnits(v, row.scale, decimalSeparator); };
  const auto optional = [&](const std::optional<double>& value) {
    return value ? number(*value) : std::string();
  };
  // A missing entry would still compile and leave an empty last cell, so a new column must be
  // added here, in ImpactCsvRow and in the header together.
  return {std::to_string(row.step),     number(row.t),
          velocity(row.v1Before),       velocity(row.v2Before),
          velocity(row.v1After),        velocity(row.v2After),
          number(row.pBefore),          number(row.pAfter),
          number(row.keBefore),         number(row.keAfter),
          optional(row.keLostPercent),  optional(row.eMeasured)};
}

}  // namespace quelvar
