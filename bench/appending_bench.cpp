// Appending lines by program: the cost per line at 10 000 and at 1 000 000
// lines. The chunked storage must keep growth amortised, so the ratio printed
// at the end (large over small, per line) is expected to stay within 2.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "exchange/JwwGaibu.h"

namespace {

constexpr int64_t kSmall = 10'000;
constexpr int64_t kLarge = 1'000'000;

// A fresh model per iteration, filled with `n` distinct lines; creating and
// releasing the model belongs to the cost of the workload.
void BM_AppendLines(benchmark::State& state) {
  const int64_t n = state.range(0);
  for (auto _ : state) {
    TJGdata d;
    for (int64_t i = 0; i < n; ++i) {
      const double x = static_cast<double>(i);
      d.A_Line(x, 0.0, x + 0.5, 1.0);
    }
    benchmark::DoNotOptimize(d.EntLine.data());
    benchmark::ClobberMemory();
    if (d.EntLineN != n) state.SkipWithError("lines were lost");
  }
  state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_AppendLines)->Arg(kSmall)->Arg(kLarge)->Unit(benchmark::kMillisecond);

// Console output as usual, keeping each run's time per line for the ratio.
class RatioReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const auto& run : runs) {
      if (run.run_type != Run::RT_Iteration || run.error_occurred) continue;
      const double seconds =
          run.GetAdjustedRealTime() / benchmark::GetTimeUnitMultiplier(run.time_unit);
      const int64_t n = std::stoll(run.run_name.args);
      perLine_[n] = seconds * 1e9 / static_cast<double>(n);
    }
    ConsoleReporter::ReportRuns(runs);
  }
  double PerLine(int64_t n) const {
    auto it = perLine_.find(n);
    return it == perLine_.end() ? 0 : it->second;
  }

 private:
  std::map<int64_t, double> perLine_;
};

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  const double small = reporter.PerLine(kSmall);
  const double large = reporter.PerLine(kLarge);
  if (small > 0 && large > 0) {
    std::printf("per line: %.2f ns at %lld, %.2f ns at %lld; ratio %.2f\n", small,
                static_cast<long long>(kSmall), large, static_cast<long long>(kLarge),
                large / small);
  }
  return 0;
}
