// Console output as usual, keeping the time of every run so that a benchmark
// program can print ratios of figures measured in the same run.
#pragma once

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

class RatioReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const auto& run : runs) {
      if (run.error_occurred) continue;
      const std::string name = run.run_name.str();
      const double unit = benchmark::GetTimeUnitMultiplier(run.time_unit);
      const double seconds = run.GetAdjustedRealTime() / unit;
      const double cpu = run.GetAdjustedCPUTime() / unit;
      if (run.run_type == Run::RT_Aggregate) {
        // With repetitions the median stands for the run.
        if (run.aggregate_name == "median") {
          seconds_[name] = seconds;
          cpu_[name] = cpu;
          median_[name] = true;
        }
      } else if (!median_[name]) {
        seconds_[name] = seconds;
        cpu_[name] = cpu;
      }
    }
    ConsoleReporter::ReportRuns(runs);
  }

  // Wall seconds per iteration of a run by its name ("BM_Writer",
  // "BM_AppendLines/10000"), the median when it was repeated; 0 when it did
  // not run.
  double Seconds(const std::string& name) const {
    auto it = seconds_.find(name);
    return it == seconds_.end() ? 0 : it->second;
  }

  // The same in CPU seconds of this process: without the time spent waiting
  // for the disk.
  double CpuSeconds(const std::string& name) const {
    auto it = cpu_.find(name);
    return it == cpu_.end() ? 0 : it->second;
  }

 private:
  std::map<std::string, double> seconds_;
  std::map<std::string, double> cpu_;
  std::map<std::string, bool> median_;
};

// Runs the benchmarks the command line selects; false for unknown arguments.
inline bool RunBenchmarks(int argc, char** argv, RatioReporter& reporter) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return false;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  return true;
}

// Prints "what: a / b = ratio (target)" when both ran.
inline void PrintRatio(const char* what, double ours, double base, const char* target) {
  if (ours > 0 && base > 0) {
    std::printf("%-52s %10.2f ms / %8.2f ms = %5.2fx  (target %s)\n", what, ours * 1e3, base * 1e3,
                ours / base, target);
  }
}
