// The writer on a million lines with changing attributes, saved to a file,
// against sending the same lines preformatted (and saving them). The figure
// that matters is the ratio printed at the end: the cost of building lines.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "bench/RatioReporter.h"
#include "exchange/JwwGaibu.h"

namespace {

constexpr int32_t kLines = 1'000'000;

std::u16string TempFile() {
  return (std::filesystem::temp_directory_path() / "k274-writer-bench.txt").u16string();
}

// Colour every 4th line, line type every 7th, coordinates with a few
// decimals as in a drawing.
void Emit(TJGdata& d) {
  d.S_Init();
  d.S_LGrp(0);
  d.S_Lay(3);
  for (int32_t i = 0; i < kLines; ++i) {
    if (i % 4 == 0) d.S_Col(1 + (i / 4) % 9, 0);
    if (i % 7 == 0) d.S_Ltp(1 + (i / 7) % 5, 0);
    const double x = (i % 1000) * 1.25 - 300.0;
    const double y = (i / 1000) * 0.5 + 0.125;
    d.S_Line(x, y, x + 10.375, y - 2.0 / 3.0);
  }
}

void BM_Writer(benchmark::State& state) {
  const std::u16string fn = TempFile();
  int64_t entries = 0;
  for (auto _ : state) {
    TJGdata d;
    Emit(d);
    d.SaveTempFile(fn);
    entries = d.t_MemN;
  }
  state.SetItemsProcessed(state.iterations() * kLines);
  state.counters["entries"] = static_cast<double>(entries);
  state.counters["per_line"] = benchmark::Counter(
      static_cast<double>(kLines),
      benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
  std::filesystem::remove(std::filesystem::path(fn));
}
BENCHMARK(BM_Writer)->Unit(benchmark::kMillisecond);

void BM_RawSendMem(benchmark::State& state) {
  std::vector<std::u16string> lines;
  {
    TJGdata d;
    Emit(d);
    lines.assign(d.t_Mem.begin(), d.t_Mem.begin() + d.t_MemN);
  }
  const std::u16string fn = TempFile();
  for (auto _ : state) {
    TJGdata d;
    for (const std::u16string& s : lines) d.SendMem(s);
    d.SaveTempFile(fn);
  }
  state.SetItemsProcessed(state.iterations() * kLines);
  state.counters["entries"] = static_cast<double>(lines.size());
  state.counters["per_line"] = benchmark::Counter(
      static_cast<double>(kLines),
      benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
  std::filesystem::remove(std::filesystem::path(fn));
}
BENCHMARK(BM_RawSendMem)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  RatioReporter reporter;
  if (!RunBenchmarks(argc, argv, reporter)) return 1;
  const double base = reporter.Seconds("BM_RawSendMem") * 1e9 / kLines;
  const double ours = reporter.Seconds("BM_Writer") * 1e9 / kLines;
  if (base > 0 && ours > 0) {
    std::printf("writer: %.0f ns per line, raw SendMem: %.0f ns per line, ratio %.2f\n", ours, base,
                ours / base);
  }
  return 0;
}
