// FloatToText against std::to_chars(general, 15 digits) on the same doubles.
// The figure that matters is the ratio printed at the end (target: at most 3).
#include <benchmark/benchmark.h>

#include <charconv>
#include <cmath>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include "bench/ratio_reporter.h"
#include "common/MyFunc.h"

namespace {

// Mixed magnitudes: drawing coordinates with a few decimals, and values of
// any size with full mantissas.
const std::vector<double>& Values() {
  // Built on the first call and shared by both benchmarks, so the ratio compares the same 4096
  // doubles.
  static const std::vector<double> values = [] {
    // The fixed seed repeats the sequence from run to run.
    std::mt19937_64 rng(274);
    std::uniform_real_distribution<double> mantissa(1.0, 10.0);
    std::uniform_int_distribution<int> exponent(-30, 30);
    std::uniform_real_distribution<double> coord(-100000.0, 100000.0);
    std::vector<double> v;
    for (int i = 0; i < 4096; ++i) {
      const double sign = (rng() & 1) ? -1.0 : 1.0;
      // One value in four, 1024 in all, is a coordinate; its range covers both signs, so `sign`
      // goes unused there.
      if (i % 4 == 0) {
        // Keeps three decimals: 12345.67891 becomes 12345.679.
        v.push_back(std::round(coord(rng) * 1000) / 1000);
      } else {
        // Magnitudes run from 1e-30 to about 1e31.
        v.push_back(sign * mantissa(rng) * std::pow(10.0, exponent(rng)));
      }
    }
    return v;
  }();
  return values;
}

void BM_ToCharsGeneral15(benchmark::State& state) {
  const auto& values = Values();
  // The longest result takes 21 characters, as in -1.23456789012345e-30.
  char buf[32];
  for (auto _ : state) {
    for (double v : values) {
      auto r = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::general, 15);
      // Exposing a pointer into `buf` makes the clobber below keep the digits' writes.
      benchmark::DoNotOptimize(r.ptr);
      benchmark::ClobberMemory();
    }
  }
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(values.size()));
}
BENCHMARK(BM_ToCharsGeneral15);

void BM_FloatToText(benchmark::State& state) {
  const auto& values = Values();
  for (auto _ : state) {
    for (double v : values) {
      // Creating and releasing the string counts towards the measured time.
      std::u16string s = FloatToText(v);
      benchmark::DoNotOptimize(s.data());
      benchmark::ClobberMemory();
    }
  }
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(values.size()));
}
BENCHMARK(BM_FloatToText);

}  // namespace

int main(int argc, char** argv) {
  RatioReporter reporter;
  if (!RunBenchmarks(argc, argv, reporter)) return 1;
  const double base = reporter.Seconds("BM_ToCharsGeneral15");
  const double ours = reporter.Seconds("BM_FloatToText");
  // A filtered-out benchmark reports 0 seconds, so the check also prevents division by zero.
  if (base > 0 && ours > 0) std::printf("FloatToText / to_chars ratio: %.2f\n", ours / base);
  return 0;
}
