#pragma once

#include <benchmark/benchmark.h>

#include <map>
#include <string>
#include <vector>

namespace quelvar {

// A console reporter that also keeps each benchmark's median processor time
// (processor time, as other work may share the machine's cores), or its one
// run's time when it ran without repetitions.
class MedianKeeper : public benchmark::ConsoleReporter {
 public:
  std::map<std::string, double> medianNs;
  std::map<std::string, double> singleNs;

  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& run : runs) {
      const double ns =
          run.GetAdjustedCPUTime() * (1e9 / benchmark::GetTimeUnitMultiplier(run.time_unit));
      const std::string name = run.run_name.function_name;
      if (run.run_type == Run::RT_Aggregate && run.aggregate_name == "median")
        medianNs[name] = ns;
      else if (run.run_type == Run::RT_Iteration)
        singleNs[name] = ns;
    }
  }

  // The median of `name`, else its single run's time; 0 if it did not run.
  double Get(const std::string& name) const {
    if (const auto it = medianNs.find(name); it != medianNs.end()) return it->second;
    if (const auto it = singleNs.find(name); it != singleNs.end()) return it->second;
    return 0;
  }
};

}  // namespace quelvar
