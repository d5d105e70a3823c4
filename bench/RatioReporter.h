#pragma once
// A console reporter that keeps each benchmark's median times, so that a program can print the
// ratio of two at the end. Run the benchmarks with repetitions and aggregates. CPU times suit a
// machine shared with other work when both benchmarks run on one thread.
#include <benchmark/benchmark.h>

#include <map>
#include <string>
#include <vector>

class RatioReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& r : runs) {
      if (r.run_type != Run::RT_Aggregate || r.aggregate_name != "median") continue;
      times[r.run_name.function_name] = r.GetAdjustedRealTime();
      cpuTimes[r.run_name.function_name] = r.GetAdjustedCPUTime();
    }
    ConsoleReporter::ReportRuns(runs);
  }
  // The ratio of two medians, or 0 when either is missing.
  double Ratio(const std::string& a, const std::string& b, bool cpu = false) const {
    const auto& t = cpu ? cpuTimes : times;
    if (!t.count(a) || !t.count(b)) return 0;
    return t.at(a) / t.at(b);
  }
  std::map<std::string, double> times;
  std::map<std::string, double> cpuTimes;
};
