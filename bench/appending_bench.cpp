// Appending lines by program: the cost per line at 10 000 and at 1 000 000
// lines. The chunked storage must keep growth amortised, so the ratio printed
// at the end (large over small, per line) is expected to stay within 2.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "bench/ratio_reporter.h"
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

}  // namespace

int main(int argc, char** argv) {
  RatioReporter reporter;
  if (!RunBenchmarks(argc, argv, reporter)) return 1;
  auto perLine = [&](int64_t n) {
    return reporter.Seconds("BM_AppendLines/" + std::to_string(n)) * 1e9 / static_cast<double>(n);
  };
  PrintGrowth("line", perLine(kSmall), kSmall, "", perLine(kLarge), kLarge);
  return 0;
}
