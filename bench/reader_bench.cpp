// Loading exchange files of coordinate lines through OpenTempFile: the cost
// per entity at 10 000 and at 1 000 000 lines, and their ratio (growth must
// stay amortised O(1) per entity, so the ratio should stay within 2).
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <system_error>

#include "exchange/JwwGaibu.h"
#include "platform/FileSystem.h"

namespace {

std::filesystem::path Dir() {
  static const std::filesystem::path dir = [] {
    auto d = std::filesystem::temp_directory_path() / "k274-reader-bench";
    std::filesystem::create_directories(d);
    return d;
  }();
  return dir;
}

// A file of `lines` coordinate lines with varied numbers, written once.
std::u16string File(int64_t lines) {
  const std::filesystem::path p = Dir() / ("coords-" + std::to_string(lines) + ".txt");
  if (!std::filesystem::exists(p)) {
    std::ofstream f(p, std::ios::binary);
    f << "hk 0\r\nlg0\r\nly0\r\nlc1\r\n";
    char buf[96];
    for (int64_t i = 0; i < lines; ++i) {
      const int n =
          std::snprintf(buf, sizeof buf, "%lld.%03lld -%lld.5 %lld.25 %lld\r\n",
                        static_cast<long long>(i % 100000), static_cast<long long>(i % 997),
                        static_cast<long long>(i % 7919), static_cast<long long>((i * 31) % 100003),
                        static_cast<long long>(i % 50));
      f.write(buf, n);
    }
  }
  return platform::PathFromUtf8(p.string());
}

void BM_LoadCoordinateLines(benchmark::State& state) {
  const int64_t lines = state.range(0);
  const std::u16string fn = File(lines);
  for (auto _ : state) {
    TJGdata d;
    d.OpenTempFile(fn);
    if (d.EntLineN != lines) state.SkipWithError("not every line was read");
    benchmark::DoNotOptimize(d.EntLine.data());
  }
  state.SetItemsProcessed(state.iterations() * lines);
}
BENCHMARK(BM_LoadCoordinateLines)->Arg(10000)->Arg(1000000)->Unit(benchmark::kMillisecond);

class RatioReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const auto& run : runs) {
      if (run.run_type == Run::RT_Iteration && !run.error_occurred)
        times_[run.run_name.args] = run.GetAdjustedRealTime();
    }
    ConsoleReporter::ReportRuns(runs);
  }
  // Mean wall time per iteration in the reported unit (ms), by argument.
  double Time(const std::string& arg) const {
    auto it = times_.find(arg);
    return it == times_.end() ? 0 : it->second;
  }

 private:
  std::map<std::string, double> times_;
};

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  std::error_code ec;
  std::filesystem::remove_all(Dir(), ec);
  const double small = reporter.Time("10000") * 1e6 / 10000;      // ns per entity
  const double large = reporter.Time("1000000") * 1e6 / 1000000;  // ns per entity
  if (small > 0 && large > 0) {
    std::printf("per entity: %.1f ns at 10 000 lines, %.1f ns at 1 000 000 lines\n", small, large);
    std::printf("1 000 000 / 10 000 per-entity ratio: %.2f\n", large / small);
  }
  return 0;
}
