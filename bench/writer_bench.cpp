// The writer against its floor: 1 000 000 S_Line and SaveTempFile, in UTF-8
// and in the ANSI code page, against the least that writes the same file.
//
//   CPU      ours / floor; the floor formats every number with std::to_chars
//            (shortest, and where that needs more than 15 digits the exact
//            15-digit rounding, half away from zero as the library rounds),
//            into one buffer, written with one fwrite. Before timing, the
//            floor's bytes are checked to be the library's, on values of
//            every kind the format meets: few decimals, 16 and 17 digits,
//            large and small magnitudes in exponent form.
//   memory   the high-water mark of a fresh process above what it held
//            before: ours holds t_Mem and its buffer; the floor holds the
//            same lines as one std::u16string each in a vector, then encodes
//            them through a buffer of 64 KiB, written each time it fills.
//            Also for the
//            re-emission of 4 000 000 loaded entities (S_EntAll), counted
//            above the memory of the loaded model, against a floor that
//            loads the same model and then holds the answer's lines.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "bench/ratio_reporter.h"
#include "exchange/JwwGaibu.h"
#include "host/process/Process.h"
#include "platform/FileSystem.h"

namespace {

constexpr int32_t kLines = 1'000'000;
constexpr int32_t kReemitted = 4'000'000;

// A child process works in its parent's directory, set from the command line.
std::filesystem::path& ChildDir() {
  static std::filesystem::path dir;
  return dir;
}

std::filesystem::path Dir() {
  if (!ChildDir().empty()) return ChildDir();
  static const std::filesystem::path dir = RunTempDirectory("writer-bench");
  return dir;
}

std::filesystem::path TempFile() {
  return Dir() / "answer.txt";
}

// Mixed values: coordinates with a few decimals, sums that need 16 or 17
// digits to read back (0.1 * 3), thirds, and magnitudes that the format
// writes with an exponent.
double Value(int32_t i, int k) {
  const int32_t j = i * 4 + k;
  switch (j % 6) {
    case 0:
      return (j % 1000) * 1.25 - 300.0;
    case 1:
      return (j % 977) * 0.1 + 0.2;
    case 2:
      return (j % 1013) / 3.0;
    case 3:
      return (j / 1000) * 0.5 + 0.125;
    case 4:
      return -(j % 9973) * 1e-7 / 7.0;
    default:
      return (j % 89 + 1) * 1.1e17;
  }
}

void Emit(TJGdata& d) {
  d.S_Init();
  d.S_LGrp(0);
  d.S_Lay(3);
  d.S_Col(2, 0);
  d.S_Ltp(1, 0);
  for (int32_t i = 0; i < kLines; ++i) d.S_Line(Value(i, 0), Value(i, 1), Value(i, 2), Value(i, 3));
}

// --- the floor ---------------------------------------------------------------------

// The digits of |v| (finite, not zero) and the exponent x of d1.d2... x 10^x:
// the shortest that reads back, or where that needs more than 15 digits the
// 15-digit rounding of the exact value, a tie rounded away from zero. The
// rounding is decided by the 16-digit form, which is exact enough unless
// its last digit is 5; then 31 digits tell a tie (no double lies nearer
// than that to one without being it).
int Digits(double a, char* digits, int& x) {
  char buf[64];
  auto scan = [&](int precision) {
    const char* end =
        precision < 0
            ? std::to_chars(buf, buf + sizeof buf, a, std::chars_format::scientific).ptr
            : std::to_chars(buf, buf + sizeof buf, a, std::chars_format::scientific, precision).ptr;
    const char* e = std::find(static_cast<const char*>(buf), end, 'e');
    int n = 0;
    for (const char* p = buf; p != e; ++p) {
      if (*p != '.') digits[n++] = *p;
    }
    std::from_chars(e + 1 + (e[1] == '+'), end, x);
    return n;
  };
  int n = scan(-1);
  if (n > 15) {
    scan(15);
    bool up = digits[15] > '5';
    if (digits[15] == '5') {
      scan(30);
      up = digits[15] >= '5';  // a tie goes away from zero
    }
    n = 15;
    if (up) {
      int k = 14;
      while (k >= 0 && digits[k] == '9') digits[k--] = '0';
      if (k < 0) {
        digits[0] = '1';
        ++x;
      } else {
        ++digits[k];
      }
    }
  }
  while (n > 1 && digits[n - 1] == '0') --n;
  return n;
}

// The library's text of a number: plain from 0.001 up to 15 integer digits,
// otherwise d.dddE-x.
char* Number(double v, char* o) {
  if (v == 0) {
    *o++ = '0';
    return o;
  }
  if (v < 0) *o++ = '-';
  char digits[40];
  int x = 0;
  const int n = Digits(std::fabs(v), digits, x);
  const int E = x + 1;
  if (E >= -3 && E <= 15) {
    if (E <= 0) {
      *o++ = '0';
      *o++ = '.';
      for (int k = 0; k < -E; ++k) *o++ = '0';
      for (int k = 0; k < n; ++k) *o++ = digits[k];
    } else {
      for (int k = 0; k < E; ++k) *o++ = k < n ? digits[k] : '0';
      if (n > E) {
        *o++ = '.';
        for (int k = E; k < n; ++k) *o++ = digits[k];
      }
    }
    return o;
  }
  *o++ = digits[0];
  if (n > 1) {
    *o++ = '.';
    for (int k = 1; k < n; ++k) *o++ = digits[k];
  }
  *o++ = 'E';
  return std::to_chars(o, o + 8, x).ptr;
}

// Room for the attribute lines and every line of four numbers.
constexpr size_t kRoom = static_cast<size_t>(kLines) * 112 + 64;

size_t FormatInto(char* out) {
  char* o = out;
  for (const char* s : {"lg0\r\n", "ly3\r\n", "lc2\r\n", "lt1\r\n"}) {
    for (; *s; ++s) *o++ = *s;
  }
  for (int32_t i = 0; i < kLines; ++i) {
    for (int k = 0; k < 4; ++k) {
      o = Number(Value(i, k), o);
      *o++ = k < 3 ? ' ' : '\r';
    }
    *o++ = '\n';
  }
  return static_cast<size_t>(o - out);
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

void BM_Floor(benchmark::State& state) {
  for (auto _ : state) {
    // Not cleared: every byte written is formatted into it.
    const auto buf = std::make_unique_for_overwrite<char[]>(kRoom);
    if (!WriteOnce(buf.get(), FormatInto(buf.get()))) state.SkipWithError("cannot write");
  }
  state.SetItemsProcessed(state.iterations() * kLines);
}
BENCHMARK(BM_Floor)->Unit(benchmark::kMillisecond);

void BM_Writer(benchmark::State& state) {
  const bool utf8 = state.range(0) != 0;
  const std::u16string fn = platform::PathFromUtf8(TempFile().string());
  {
    // The floor's bytes are the library's (behind the byte-order mark for UTF-8).
    TJGdata d;
    d.MojiCode = utf8;
    Emit(d);
    d.SaveTempFile(fn);
    std::string floor(kRoom, '\0');
    floor.resize(FormatInto(floor.data()));
    if (ReadBack() != (utf8 ? "\xEF\xBB\xBF" : "") + floor) {
      state.SkipWithError("the writer's bytes differ from the floor's");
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

// --- peak memory ----------------------------------------------------------------------

// A figure of /proc/self/status in bytes: "VmHWM:" the high-water mark,
// "VmRSS:" what the process holds now.
double Status(const char* key) {
  std::ifstream f("/proc/self/status");
  std::string line;
  while (std::getline(f, line)) {
    if (line.rfind(key, 0) == 0) return std::stod(line.substr(6)) * 1024;
  }
  return 0;
}
double HighWaterMark() {
  return Status("VmHWM:");
}
// What the process holds now: after a load, the model without the growth
// that came and went while it was read.
double Resident() {
  return Status("VmRSS:");
}

// The lines of a saved file, one std::u16string each, as the floor holds them.
std::vector<std::u16string> LinesOf(const std::filesystem::path& file) {
  std::vector<std::u16string> lines;
  std::ifstream f(file, std::ios::binary);
  for (std::string l; std::getline(f, l);) {
    if (!l.empty() && l.back() == '\r') l.pop_back();
    lines.emplace_back(l.begin(), l.end());  // ASCII
  }
  return lines;
}

// Encodes the lines through a buffer of 64 KiB, written each time it fills:
// what a writer needs beyond the lines it holds.
void WriteLines(const std::vector<std::u16string>& lines, const std::filesystem::path& file) {
  std::FILE* f = std::fopen(file.c_str(), "wb");
  if (f == nullptr) return;
  std::setvbuf(f, nullptr, _IONBF, 0);  // no second buffer behind this one
  constexpr size_t kBuffer = size_t{1} << 16;
  const auto bytes = std::make_unique_for_overwrite<char[]>(kBuffer);
  size_t used = 0;
  auto put = [&](char c) {
    if (used == kBuffer) {
      std::fwrite(bytes.get(), 1, used, f);
      used = 0;
    }
    bytes[used++] = c;
  };
  for (const auto& l : lines) {
    for (const char16_t c : l) put(static_cast<char>(c));  // ASCII
    put('\r');
    put('\n');
  }
  std::fwrite(bytes.get(), 1, used, f);
  std::fclose(f);
}

// Lines and a circle per 100 entities, as a model to re-emit.
std::filesystem::path ModelFile() {
  const auto p = Dir() / "model.txt";
  if (std::filesystem::exists(p)) return p;
  std::ofstream f(p, std::ios::binary);
  f << "\xEF\xBB\xBFlg0\r\nly0\r\nlc1\r\nlt1\r\n";
  char buf[160];
  for (int32_t i = 0; i < kReemitted; ++i) {
    const int n = i % 100 == 0 ? std::snprintf(buf, sizeof buf, "ci %d.5 %d.25 %d\r\n", i % 1000,
                                               i % 777, i % 13 + 1)
                               : std::snprintf(buf, sizeof buf, "%d.%03d %d.5 %d %d.125\r\n",
                                               i % 100000, i % 1000, i % 7919, i % 997, i % 4093);
    f.write(buf, n);
  }
  return p;
}

// The child: one of the four programs below, writing the high-water mark
// before and after its writing to `out`.
int PeakChild(std::string_view what, const char* out) {
  const std::u16string answer = platform::PathFromUtf8((Dir() / "peak-answer.txt").string());
  double before = 0;
  double after = 0;
  if (what == "writer") {
    before = HighWaterMark();
    TJGdata d;
    d.MojiCode = true;
    Emit(d);
    d.SaveTempFile(answer);
    after = HighWaterMark();
  } else if (what == "writer-floor") {
    before = HighWaterMark();
    std::vector<std::u16string> lines;
    for (const char* s : {"lg0", "ly3", "lc2", "lt1"}) lines.emplace_back(s, s + std::strlen(s));
    char buf[128];
    for (int32_t i = 0; i < kLines; ++i) {
      char* o = buf;
      for (int k = 0; k < 4; ++k) {
        o = Number(Value(i, k), o);
        if (k < 3) *o++ = ' ';
      }
      lines.emplace_back(buf, o);
    }
    WriteLines(lines, Dir() / "peak-floor.txt");
    after = HighWaterMark();
  } else if (what == "reemit") {
    TJGdata d;
    d.OpenTempFile(platform::PathFromUtf8(ModelFile().string()));
    before = Resident();
    d.S_Init();
    d.S_EntAll(-1, -1, -1, -1, -1, -1, -1, -1);
    d.SaveTempFile(answer);
    after = HighWaterMark();
  } else if (what == "reemit-floor") {
    // The same model, then the lines the library's re-emission wrote.
    TJGdata d;
    d.OpenTempFile(platform::PathFromUtf8(ModelFile().string()));
    before = Resident();
    const auto lines = LinesOf(Dir() / "reemitted.txt");
    WriteLines(lines, Dir() / "peak-floor.txt");
    after = HighWaterMark();
  }
  std::ofstream(out) << before << ' ' << after << '\n';
  return 0;
}

// The memory one child took for its writing.
double Peak(const char* self, const char* what) {
  const auto out = Dir() / "peak.txt";
  std::filesystem::remove(out);
  const auto r = k274host::os::RunProcess(
      platform::PathFromUtf8(self),
      {u"--peak", platform::PathFromUtf8(what), platform::PathFromUtf8(Dir().string())});
  double before = 0, after = 0;
  std::ifstream(out) >> before >> after;
  return r.started && r.exitCode == 0 ? after - before : 0;
}

void ReportPeaks(const char* self) {
  std::printf(
      "\npeak memory while writing, a fresh process each (VmHWM above what it held before;\n"
      "after a load, above the model it holds)\n");
  auto print = [](const char* what, double ours, double floor, const char* target) {
    if (ours > 0 && floor > 0) {
      std::printf("%-52s %7.1f MB / %7.1f MB = %5.2fx  (target %s)\n", what, ours / 1e6,
                  floor / 1e6, ours / floor, target);
    }
  };
  const double writer = Peak(self, "writer"), writerFloor = Peak(self, "writer-floor");
  print("1 000 000 S_Line + save / floor, memory", writer, writerFloor, "1.10");
  // The floor holds the lines the library wrote.
  const double reemit = Peak(self, "reemit");
  std::filesystem::rename(Dir() / "peak-answer.txt", Dir() / "reemitted.txt");
  const double reemitFloor = Peak(self, "reemit-floor");
  print("re-emission of 4 000 000 / floor, memory", reemit, reemitFloor, "1.15");
  size_t lines = 0;
  std::ifstream f(Dir() / "reemitted.txt", std::ios::binary);
  for (std::string l; std::getline(f, l);) ++lines;
  if (lines > 0) {
    std::printf("re-emission: %.0f bytes per output line, floor %.0f\n",
                reemit / static_cast<double>(lines), reemitFloor / static_cast<double>(lines));
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 4 && std::string_view(argv[1]) == "--peak") {
    ChildDir() = argv[3];
    return PeakChild(argv[2], (ChildDir() / "peak.txt").c_str());
  }
  bool peaks = true;
  for (int k = 1; k < argc; ++k) {
    const std::string_view a(argv[k]);
    if (a.rfind("--benchmark_filter=", 0) == 0) peaks = a.find("peak") != std::string_view::npos;
  }
  RatioReporter reporter;
  const bool ran = RunBenchmarks(argc, argv, reporter);
  if (ran) {
    std::printf("\n");
    // The save replaces the file durably (its data is flushed to the disk),
    // which fwrite does not: the wall times include that wait, the CPU times
    // leave it out.
    const double base = reporter.Seconds("BM_Floor");
    const double baseCpu = reporter.CpuSeconds("BM_Floor");
    PrintRatio("S_Line + SaveTempFile / floor, ANSI, CPU", reporter.CpuSeconds("BM_Writer/0"),
               baseCpu, "1.4");
    PrintRatio("S_Line + SaveTempFile / floor, UTF-8, CPU", reporter.CpuSeconds("BM_Writer/1"),
               baseCpu, "1.4");
    PrintRatio("the same, ANSI, wall", reporter.Seconds("BM_Writer/0"), base, "-");
    PrintRatio("the same, UTF-8, wall", reporter.Seconds("BM_Writer/1"), base, "-");
    if (peaks) ReportPeaks(platform::PathToUtf8(platform::ExecutablePath()).c_str());
  }
  std::error_code ec;
  std::filesystem::remove_all(Dir(), ec);
  return ran ? 0 : 1;
}
