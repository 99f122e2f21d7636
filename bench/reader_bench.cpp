// Loading exchange files of coordinate lines through OpenTempFile: the cost
// per entity at 10 000 and at 1 000 000 lines, and their ratio (growth must
// stay amortised O(1) per entity, so the ratio should stay within 2).
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>

#include "bench/RatioReporter.h"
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

}  // namespace

int main(int argc, char** argv) {
  RatioReporter reporter;
  const bool ran = RunBenchmarks(argc, argv, reporter);
  std::error_code ec;
  std::filesystem::remove_all(Dir(), ec);
  if (!ran) return 1;
  auto perEntity = [&](int n) {
    return reporter.Seconds("BM_LoadCoordinateLines/" + std::to_string(n)) * 1e9 / n;
  };
  const double small = perEntity(10000);
  const double large = perEntity(1000000);
  if (small > 0 && large > 0) {
    std::printf("per entity: %.1f ns at 10 000 lines, %.1f ns at 1 000 000 lines\n", small, large);
    std::printf("1 000 000 / 10 000 per-entity ratio: %.2f\n", large / small);
  }
  return 0;
}
