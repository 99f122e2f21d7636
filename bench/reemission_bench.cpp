// Re-emission with polylines: the cost per entity of S_EntAllp at 1 000 and
// at 100 000 polylines of three lines each, with a circle between two
// polylines. The second pass must stay linear, so the ratio printed at the
// end (large over small, per entity) is expected to stay within 2.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdio>
#include <string>

#include "bench/ratio_reporter.h"
#include "exchange/JwwGaibu.h"
#include "platform/Seams.h"

namespace {

constexpr int64_t kSmall = 1'000;
constexpr int64_t kLarge = 100'000;
constexpr int64_t kEntitiesPerPolyline = 4;  // three lines and a circle

void Polylines(TJGdata& d, int64_t n) {
  for (int64_t c = 0; c < n; ++c) {
    const double x = static_cast<double>(c);
    for (int k = 0; k < 3; ++k) {
      d.A_Line(x, k, x + 0.5, k + 1);
      d.EntLine[static_cast<size_t>(d.EntLineN) - 1].CrvNo = static_cast<int32_t>(c + 1);
    }
    d.A_Circle(x, 0, 0.25);
  }
}

void BM_EntAllp(benchmark::State& state) {
  const int64_t n = state.range(0);
  TJGdata d;
  Polylines(d, n);
  for (auto _ : state) {
    d.StopJwwGaibu();
    d.S_Init();
    d.S_EntAllp(-1, -1, -1, -1, -1, -1, -1, -1);
    benchmark::DoNotOptimize(d.t_Mem.data());
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * n * kEntitiesPerPolyline);
}
BENCHMARK(BM_EntAllp)->Arg(kSmall)->Arg(kLarge)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  // The keyboard is asked once per curve number; what that costs depends on
  // the machine's X server, not on the library, so it is left out here.
  platform::seams::SetEscKeyProbe([] { return false; });
  RatioReporter reporter;
  if (!RunBenchmarks(argc, argv, reporter)) return 1;
  auto perEntity = [&](int64_t n) {
    return reporter.Seconds("BM_EntAllp/" + std::to_string(n)) * 1e9 /
           static_cast<double>(n * kEntitiesPerPolyline);
  };
  PrintGrowth("entity", perEntity(kSmall), kSmall, " polylines", perEntity(kLarge), kLarge);
  return 0;
}
