// k274 run as the host runs it, "/R1" through 99 indicated points, against
// its floor: a program that does the same file traffic and nothing else (it
// reads the settings file and the exchange file and replaces both, each
// written, flushed to the disk and renamed over the old one). Both are
// started as processes the same way, each after the same exchange file was
// written beside it. A program that does nothing is timed beside them: the
// cost of starting a process at all.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "bench/ratio_reporter.h"
#include "host/process/Process.h"
#include "platform/FileSystem.h"

namespace {

std::filesystem::path Dir() {
  static const std::filesystem::path dir = RunTempDirectory("process-bench");
  return dir;
}

// The tool looks for JWC_TEMP.TXT beside its executable, so both programs
// are copied into the directory.
std::filesystem::path Installed(const char* built) {
  const auto target = Dir() / std::filesystem::path(built).filename();
  std::filesystem::copy_file(built, target, std::filesystem::copy_options::overwrite_existing);
  return target;
}

std::string ExchangeFile() {
  std::string s = "\xEF\xBB\xBFhk 0\r\nlg0\r\nly0\r\nlc1\r\nlt1\r\n";
  for (int k = 1; k <= 99; ++k) {
    s += "hp" + std::to_string(k) + " " + std::to_string(k * 10) + ".5 " +
         std::to_string((k * 37) % 200) + ".25\r\n";
  }
  return s;
}

void WriteExchange() {
  std::ofstream f(Dir() / "JWC_TEMP.TXT", std::ios::binary | std::ios::trunc);
  const std::string s = ExchangeFile();
  f.write(s.data(), static_cast<std::streamsize>(s.size()));
}

void Run(benchmark::State& state, const std::filesystem::path& program,
         const std::vector<std::u16string>& args) {
  const std::u16string p = platform::PathFromUtf8(program.string());
  for (auto _ : state) {
    WriteExchange();
    const auto r = k274host::os::RunProcess(p, args);
    if (!r.started || r.exitCode != 0) state.SkipWithError("the program did not run");
  }
}

void BM_Trivial(benchmark::State& state) {
  static const auto program = Installed(K274_BENCH_TRIVIAL);
  Run(state, program, {u"/R1"});
}
BENCHMARK(BM_Trivial)->Unit(benchmark::kMillisecond);

void BM_Floor(benchmark::State& state) {
  static const auto program = Installed(K274_BENCH_FLOOR);
  Run(state, program, {u"/R1"});
}
BENCHMARK(BM_Floor)->Unit(benchmark::kMillisecond);

void BM_K274R1(benchmark::State& state) {
  static const auto program = Installed(K274_BENCH_TOOL);
  Run(state, program, {u"/R1"});
  // 98 lines between the 99 points, behind the attribute lines.
  std::ifstream f(Dir() / "JWC_TEMP.TXT", std::ios::binary);
  int lines = 0;
  for (std::string l; std::getline(f, l);) ++lines;
  if (lines < 98) state.SkipWithError("k274 did not answer with the lines");
}
BENCHMARK(BM_K274R1)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  RatioReporter reporter;
  if (!RunBenchmarks(argc, argv, reporter, Dir())) return 1;
  PrintRatio("k274 /R1, 99 points / floor", reporter.Seconds("BM_K274R1"),
             reporter.Seconds("BM_Floor"), "-");
  PrintRatio("k274 /R1, 99 points / a program that does nothing", reporter.Seconds("BM_K274R1"),
             reporter.Seconds("BM_Trivial"), "-");
  return 0;
}
