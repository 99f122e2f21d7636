// The writer: 1 000 000 S_Line and SaveTempFile, in UTF-8 and in the ANSI
// code page, against the least that writes the same file: the same numbers
// formatted with std::to_chars into one buffer and written with one fwrite.
// Before timing, the baseline's bytes are checked to be the writer's bytes.
#include <benchmark/benchmark.h>

#include <charconv>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>

#include "bench/ratio_reporter.h"
#include "exchange/JwwGaibu.h"
#include "platform/FileSystem.h"

namespace {

constexpr int32_t kLines = 1'000'000;

std::filesystem::path TempFile() {
  static const std::filesystem::path p = RunTempPath("writer-bench").concat(".txt");
  return p;
}

// Coordinates with a few decimals, as in a drawing.
double X(int32_t i) {
  return (i % 1000) * 1.25 - 300.0;
}
double Y(int32_t i) {
  return (i / 1000) * 0.5 + 0.125;
}

void Emit(TJGdata& d) {
  d.S_Init();
  d.S_LGrp(0);
  d.S_Lay(3);
  d.S_Col(2, 0);
  d.S_Ltp(1, 0);
  for (int32_t i = 0; i < kLines; ++i) d.S_Line(X(i), Y(i), X(i) + 10.375, Y(i) - 2.5);
}

// The same file: the attribute lines, then every line of four numbers.
constexpr size_t kRoom = static_cast<size_t>(kLines) * 48 + 64;

size_t FormatInto(char* out) {
  char* o = out;
  for (const char* s : {"lg0\r\n", "ly3\r\n", "lc2\r\n", "lt1\r\n"}) {
    for (; *s; ++s) *o++ = *s;
  }
  char* const end = out + kRoom;
  for (int32_t i = 0; i < kLines; ++i) {
    o = std::to_chars(o, end, X(i)).ptr;
    *o++ = ' ';
    o = std::to_chars(o, end, Y(i)).ptr;
    *o++ = ' ';
    o = std::to_chars(o, end, X(i) + 10.375).ptr;
    *o++ = ' ';
    o = std::to_chars(o, end, Y(i) - 2.5).ptr;
    *o++ = '\r';
    *o++ = '\n';
  }
  return static_cast<size_t>(o - out);
}

std::string Formatted() {
  std::string out(kRoom, '\0');
  out.resize(FormatInto(out.data()));
  return out;
}

bool WriteOnce(const char* bytes, size_t n) {
  std::FILE* f = std::fopen(TempFile().c_str(), "wb");
  if (f == nullptr) return false;
  const bool ok = std::fwrite(bytes, 1, n, f) == n;
  return std::fclose(f) == 0 && ok;
}

std::string ReadBack() {
  std::ifstream f(TempFile(), std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(f), {});
}

void BM_ToCharsFwrite(benchmark::State& state) {
  for (auto _ : state) {
    // A buffer of the right order of size, not cleared: every byte written
    // is formatted into it.
    const auto buf = std::make_unique_for_overwrite<char[]>(kRoom);
    if (!WriteOnce(buf.get(), FormatInto(buf.get()))) state.SkipWithError("cannot write");
  }
  state.SetItemsProcessed(state.iterations() * kLines);
}
BENCHMARK(BM_ToCharsFwrite)->Unit(benchmark::kMillisecond);

void BM_Writer(benchmark::State& state) {
  const bool utf8 = state.range(0) != 0;
  const std::u16string fn = platform::PathFromUtf8(TempFile().string());
  {
    // Same bytes as the baseline (behind the byte-order mark for UTF-8).
    TJGdata d;
    d.MojiCode = utf8;
    Emit(d);
    d.SaveTempFile(fn);
    if (ReadBack() != (utf8 ? "\xEF\xBB\xBF" : "") + Formatted()) {
      state.SkipWithError("the writer's bytes differ from the baseline's");
      return;
    }
  }
  for (auto _ : state) {
    TJGdata d;
    d.MojiCode = utf8;
    Emit(d);
    d.SaveTempFile(fn);
  }
  state.SetItemsProcessed(state.iterations() * kLines);
}
BENCHMARK(BM_Writer)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  RatioReporter reporter;
  if (!RunBenchmarks(argc, argv, reporter, TempFile())) return 1;
  // The save replaces the file durably (its data is flushed to the disk),
  // which fwrite does not: the wall times include that wait, the CPU times
  // leave it out.
  const double base = reporter.Seconds("BM_ToCharsFwrite");
  const double baseCpu = reporter.CpuSeconds("BM_ToCharsFwrite");
  PrintRatio("S_Line + SaveTempFile / to_chars + fwrite, ANSI, CPU",
             reporter.CpuSeconds("BM_Writer/0"), baseCpu, "2");
  PrintRatio("S_Line + SaveTempFile / to_chars + fwrite, UTF-8, CPU",
             reporter.CpuSeconds("BM_Writer/1"), baseCpu, "2");
  PrintRatio("the same, ANSI, wall", reporter.Seconds("BM_Writer/0"), base, "-");
  PrintRatio("the same, UTF-8, wall", reporter.Seconds("BM_Writer/1"), base, "-");
  return 0;
}
