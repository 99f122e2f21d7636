// Console output as usual, keeping the time of every run so that a benchmark
// program can print ratios of figures measured in the same run.
#pragma once

#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <map>
#include <random>
#include <string>
#include <system_error>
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

// The same, then removes `leftOver`, the file or directory the benchmarks
// wrote, and leaves a blank line before the figures when they ran.
inline bool RunBenchmarks(int argc, char** argv, RatioReporter& reporter,
                          const std::filesystem::path& leftOver) {
  const bool ran = RunBenchmarks(argc, argv, reporter);
  std::error_code ec;
  std::filesystem::remove_all(leftOver, ec);
  if (ran) std::printf("\n");
  return ran;
}

// A path of this run's own in the temporary directory, "k274-NAME-number":
// runs in other working copies must not share their files.
inline std::filesystem::path RunTempPath(const std::string& name) {
  return std::filesystem::temp_directory_path() /
         ("k274-" + name + "-" + std::to_string(std::random_device{}()));
}

// The same as a directory, created.
inline std::filesystem::path RunTempDirectory(const std::string& name) {
  auto d = RunTempPath(name);
  std::filesystem::create_directories(d);
  return d;
}

// Prints "per WHAT: a ns at SMALLUNIT, b ns at LARGE; ratio b / a" when both
// ran: how the cost of one item grows with the size.
inline void PrintGrowth(const char* what, double small, int64_t nSmall, const char* unit,
                        double large, int64_t nLarge) {
  if (small > 0 && large > 0) {
    std::printf("per %s: %.2f ns at %lld%s, %.2f ns at %lld; ratio %.2f\n", what, small,
                static_cast<long long>(nSmall), unit, large, static_cast<long long>(nLarge),
                large / small);
  }
}

// Prints "what: a / b = ratio (target)" when both ran.
inline void PrintRatio(const char* what, double ours, double base, const char* target) {
  if (ours > 0 && base > 0) {
    std::printf("%-52s %10.2f ms / %8.2f ms = %5.2fx  (target %s)\n", what, ours * 1e3, base * 1e3,
                ours / base, target);
  }
}
