// Loading exchange files through OpenTempFile against the least a loader must
// do: read the file, decode it, find its lines.
//
//   load / baseline     per encoding (UTF-8, UTF-16 LE and BE behind their
//                       byte-order marks, code page 932 without one), on one
//                       file of 1 000 000 mixed entities in each
//   per entity          1 000 000 entities against 100 000 (growth must stay
//                       amortised)
//   peak memory         the high-water mark of a fresh process that loads one
//                       file, against the file's size, for the mixed file and
//                       for shapes of lines and tokens that strain a loader
//
// The baseline reads with one fread, decodes UTF-8 with an ASCII fast path,
// UTF-16 with one copy, code page 932 with one iconv call, and splits the
// lines into views. It keeps nothing.
#include <benchmark/benchmark.h>
#include <iconv.h>

#include <algorithm>
#include <bit>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "bench/ratio_reporter.h"
#include "exchange/EntityKinds.h"
#include "exchange/JwwGaibu.h"
#include "platform/FileSystem.h"
#include "platform/TextFile.h"
#include "platform/process/Process.h"

namespace {

constexpr int64_t kLarge = 1'000'000;
constexpr int64_t kSmall = 100'000;

std::filesystem::path Dir() {
  static const std::filesystem::path dir = RunTempDirectory("reader-bench");
  return dir;
}

// --- the files ------------------------------------------------------------------

// `entities` entities of every kind the reader stores, with the attribute,
// polyline and dimension lines between them that a drawing has; texts and
// block names in Japanese. UTF-8, CR LF.
std::string MixedText(int64_t entities) {
  std::string out;
  out.reserve(static_cast<size_t>(entities) * 48);
  out += "hk 0\r\nhs 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1\r\nfile=C:\\jww\\図面 1.jww\r\n";
  out += "lg0\r\nly0\r\nlc1\r\nlt1\r\nlw1\r\nhp1 0 0\r\nhp2 100 50.5\r\n";
  char buf[256];
  auto put = [&](int n) { out.append(buf, static_cast<size_t>(n)); };
  for (int64_t i = 0; i < entities; ++i) {
    const long long a = i % 100000, b = (i * 31) % 100003, c = i % 997, d = i % 7919, e = i;
    if (i % 50 == 0)
      put(std::snprintf(buf, sizeof buf, "lc%lld\r\nlt%lld\r\n", e / 50 % 9 + 1, e / 50 % 5 + 1));
    if (i % 400 == 0)
      put(std::snprintf(buf, sizeof buf, "ly%llX\r\npl\r\n",
                        static_cast<unsigned long long>(e / 400 % 16)));
    if (i % 400 == 5) out += "#\r\n";
    // Of every 100 entities: 70 lines, 5 circles, 5 arcs, 3 texts, 4 points,
    // 4 solids, 3 blocks, 3 marks, 1 dimension, 2 circular solids.
    const int64_t kind = i % 100;
    if (kind < 70) {
      put(std::snprintf(buf, sizeof buf, "%lld.%04lld -%lld.%04lld %lld.%04lld -%lld.%04lld\r\n", a,
                        e * 7 % 10000, d, e * 3 % 10000, b, e * 11 % 10000, c, e * 13 % 10000));
    } else if (kind < 75) {
      put(std::snprintf(buf, sizeof buf, "ci %lld.5 %lld.25 %lld\r\n", a, b, c + 1));
    } else if (kind < 80) {
      put(std::snprintf(buf, sizeof buf, "ci %lld %lld.5 %lld 0 90.5 1 0\r\n", a, b, c + 1));
    } else if (kind < 83) {
      put(std::snprintf(buf, sizeof buf, "ch %lld.5 %lld 1 0 \"寸法 %lld の文字\r\n", a, b, d));
    } else if (kind < 87) {
      put(std::snprintf(buf, sizeof buf, "pt %lld.125 %lld\r\n", a, b));
    } else if (kind < 91) {
      put(std::snprintf(buf, sizeof buf, "sl %lld %lld %lld.5 %lld %lld.5 %lld.5 %lld %lld.5\r\n",
                        a, b, a + 10, b, a + 10, b + 10, a, b + 10));
    } else if (kind < 94) {
      put(std::snprintf(buf, sizeof buf, "BL %lld %lld \"部品 %lld\r\n", a, b, c));
    } else if (kind < 97) {
      put(std::snprintf(buf, sizeof buf, "pt %lld %lld.5 1 0 3 0\r\n", a, b));
    } else if (kind < 98) {
      put(std::snprintf(buf, sizeof buf, "msg\r\n%lld 0 %lld.5 0\r\ncs %lld 1 1 0 \"%lld.5\r\n", a,
                        a + 10, a, c));
    } else {
      put(std::snprintf(buf, sizeof buf, "sc %lld %lld.5 %lld 1 0 0 360 1\r\n", a, b, c + 1));
    }
  }
  return out;
}

enum class Enc { Utf8, Utf16LE, Utf16BE, Cp932 };
constexpr const char* kEncNames[] = {"utf8", "utf16le", "utf16be", "cp932"};

std::string Encoded(const std::string& utf8, Enc enc) {
  const std::u16string text = platform::PathFromUtf8(utf8);  // UTF-8 to UTF-16
  switch (enc) {
    case Enc::Utf8:
      return "\xEF\xBB\xBF" + utf8;
    case Enc::Cp932:
      return platform::EncodeAnsi(text);
    case Enc::Utf16LE:
    case Enc::Utf16BE: {
      const bool be = enc == Enc::Utf16BE;
      std::string out(be ? "\xFE\xFF" : "\xFF\xFE");
      out.reserve(2 + text.size() * 2);
      for (const char16_t u : text) {
        const char hi = static_cast<char>(u >> 8), lo = static_cast<char>(u & 0xFF);
        out.push_back(be ? hi : lo);
        out.push_back(be ? lo : hi);
      }
      return out;
    }
  }
  return {};
}

std::filesystem::path Write(const std::string& name, const std::string& bytes) {
  const auto p = Dir() / name;
  std::ofstream f(p, std::ios::binary | std::ios::trunc);
  f.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  return p;
}

// The mixed files, written once per run.
std::filesystem::path MixedFile(int64_t entities, Enc enc) {
  const auto p = Dir() / ("mixed-" + std::to_string(entities) + "-" +
                          kEncNames[static_cast<int>(enc)] + ".txt");
  if (!std::filesystem::exists(p)) Write(p.filename().string(), Encoded(MixedText(entities), enc));
  return p;
}

std::u16string Path16(const std::filesystem::path& p) {
  return platform::PathFromUtf8(p.string());
}

// --- the baseline -----------------------------------------------------------------

// Buffers that are not cleared first: the baseline writes every byte itself.
struct Bytes {
  std::unique_ptr<char[]> data;
  size_t size = 0;
  std::string_view view() const { return {data.get(), size}; }
};

Bytes ReadAll(const std::filesystem::path& p) {
  Bytes b;
  const auto n = static_cast<size_t>(std::filesystem::file_size(p));
  b.data = std::make_unique_for_overwrite<char[]>(n);
  std::FILE* f = std::fopen(p.c_str(), "rb");
  if (f == nullptr) return b;
  b.size = std::fread(b.data.get(), 1, n, f);
  std::fclose(f);
  return b;
}

// UTF-8 to UTF-16 with the checks a decoder needs, eight ASCII bytes at a time.
size_t DecodeUtf8(std::string_view s, char16_t* out) {
  const auto* p = reinterpret_cast<const unsigned char*>(s.data());
  const size_t n = s.size();
  char16_t* o = out;
  size_t i = 0;
  while (i < n) {
    uint64_t w;
    if (i + 8 <= n && (std::memcpy(&w, p + i, 8), (w & 0x8080808080808080u) == 0)) {
      // Each half spread to four 16-bit lanes (x86 is little-endian).
      auto spread = [](uint64_t x) {
        x = (x | (x << 16)) & 0x0000FFFF0000FFFFu;
        return (x | (x << 8)) & 0x00FF00FF00FF00FFu;
      };
      const uint64_t lo = spread(w & 0xFFFFFFFFu), hi = spread(w >> 32);
      std::memcpy(o, &lo, 8);
      std::memcpy(o + 4, &hi, 8);
      o += 8;
      i += 8;
      continue;
    }
    const unsigned b = p[i];
    if (b < 0x80) {
      *o++ = static_cast<char16_t>(b);
      ++i;
    } else if (b >= 0xC2 && b < 0xE0 && i + 1 < n && (p[i + 1] & 0xC0) == 0x80) {
      *o++ = static_cast<char16_t>(((b & 0x1F) << 6) | (p[i + 1] & 0x3F));
      i += 2;
    } else if (b >= 0xE0 && b < 0xF0 && i + 2 < n && (p[i + 1] & 0xC0) == 0x80 &&
               (p[i + 2] & 0xC0) == 0x80) {
      *o++ =
          static_cast<char16_t>(((b & 0x0F) << 12) | ((p[i + 1] & 0x3F) << 6) | (p[i + 2] & 0x3F));
      i += 3;
    } else if (b >= 0xF0 && b < 0xF5 && i + 3 < n) {
      const uint32_t cp = ((b & 0x07) << 18) | ((p[i + 1] & 0x3F) << 12) |
                          ((p[i + 2] & 0x3F) << 6) | (p[i + 3] & 0x3F);
      *o++ = static_cast<char16_t>(0xD7C0 + (cp >> 10));
      *o++ = static_cast<char16_t>(0xDC00 | (cp & 0x3FF));
      i += 4;
    } else {
      *o++ = u'\uFFFD';
      ++i;
    }
  }
  return static_cast<size_t>(o - out);
}

size_t DecodeUtf16(std::string_view s, bool be, char16_t* out) {
  const size_t n = s.size() / 2;
  std::memcpy(out, s.data(), n * 2);
  if (be != (std::endian::native == std::endian::big)) {
    for (size_t k = 0; k < n; ++k) out[k] = static_cast<char16_t>((out[k] >> 8) | (out[k] << 8));
  }
  return n;
}

size_t DecodeCp932(std::string_view s, char16_t* out) {
  static iconv_t cd = iconv_open("UTF-16LE", "CP932");
  char* in = const_cast<char*>(s.data());
  size_t inLeft = s.size();
  char* o = reinterpret_cast<char*>(out);
  size_t outLeft = s.size() * 2;
  iconv(cd, &in, &inLeft, &o, &outLeft);
  return static_cast<size_t>(reinterpret_cast<char16_t*>(o) - out);
}

// Counts the lines and their units, so that nothing is optimised away.
size_t SplitLines(std::u16string_view text) {
  size_t lines = 0, units = 0, start = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    const char16_t c = text[i];
    if (c != u'\r' && c != u'\n') continue;
    const std::u16string_view line = text.substr(start, i - start);
    benchmark::DoNotOptimize(line.data());
    units += line.size();
    ++lines;
    if (c == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n') ++i;
    start = i + 1;
  }
  return lines + units;
}

void BM_Baseline(benchmark::State& state) {
  const auto enc = static_cast<Enc>(state.range(0));
  const auto path = MixedFile(kLarge, enc);
  for (auto _ : state) {
    const Bytes file = ReadAll(path);
    const std::string_view bytes = file.view();
    const bool wide = enc == Enc::Utf16LE || enc == Enc::Utf16BE;
    const auto text =
        std::make_unique_for_overwrite<char16_t[]>(wide ? bytes.size() / 2 : bytes.size());
    size_t n = 0;
    switch (enc) {
      case Enc::Utf8:
        n = DecodeUtf8(bytes.substr(3), text.get());
        break;
      case Enc::Utf16LE:
      case Enc::Utf16BE:
        n = DecodeUtf16(bytes.substr(2), enc == Enc::Utf16BE, text.get());
        break;
      case Enc::Cp932:
        n = DecodeCp932(bytes, text.get());
        break;
    }
    benchmark::DoNotOptimize(SplitLines(std::u16string_view(text.get(), n)));
  }
}

void BM_Load(benchmark::State& state) {
  const auto enc = static_cast<Enc>(state.range(0));
  const int64_t entities = state.range(1);
  const std::u16string fn = Path16(MixedFile(entities, enc));
  for (auto _ : state) {
    TJGdata d;
    d.OpenTempFile(fn);
    if (d.EntN != entities) state.SkipWithError("not every entity was read");
    benchmark::DoNotOptimize(d.EntNo.data());
  }
  state.SetItemsProcessed(state.iterations() * entities);
}

BENCHMARK(BM_Baseline)->DenseRange(0, 3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Load)
    ->ArgsProduct({{0, 1, 2, 3}, {kLarge}})
    ->Args({0, kSmall})
    ->Unit(benchmark::kMillisecond);

// --- peak memory ------------------------------------------------------------------

// VmHWM of this process in bytes.
double HighWaterMark() {
  std::ifstream f("/proc/self/status");
  std::string line;
  while (std::getline(f, line)) {
    if (line.rfind("VmHWM:", 0) == 0) return std::stod(line.substr(6)) * 1024;
  }
  return 0;
}

// The child: loads `file` into a fresh model and writes the high-water mark
// of the process before and after, and the bytes of the records, to `out`.
int PeakChild(const char* file, const char* out) {
  const double before = HighWaterMark();
  TJGdata d;
  d.OpenTempFile(platform::PathFromUtf8(file));
  const double after = HighWaterMark();
  double records = 0;
  auto add = [&](const auto& v) { records += static_cast<double>(v.capacity() * sizeof(v[0])); };
  add(d.EntNo);
  jwwgaibu::ForEachKind([&](auto k) { add(d.*decltype(k)::array); });
  // Texts beyond the string's own small buffer live on the heap.
  auto heap = [&](const std::u16string& s) {
    if (s.capacity() > 7) records += static_cast<double>((s.capacity() + 1) * 2);
  };
  for (int32_t i = 0; i < d.EntTextN; ++i) {
    heap(d.EntText[static_cast<size_t>(i)].fo);
    heap(d.EntText[static_cast<size_t>(i)].st);
  }
  for (int32_t i = 0; i < d.EntDimN; ++i) {
    heap(d.EntDim[static_cast<size_t>(i)].txt.fo);
    heap(d.EntDim[static_cast<size_t>(i)].txt.st);
  }
  for (int32_t i = 0; i < d.EntBlkN; ++i) heap(d.EntBlk[static_cast<size_t>(i)].nam);
  std::ofstream(out) << before << ' ' << after << ' ' << records << ' ' << d.EntN << '\n';
  return 0;
}

// The child of the fresh-process timing: one load, as a tool makes it, with
// memory the process never had before.
int TimeChild(const char* file, const char* out) {
  const auto start = std::chrono::steady_clock::now();
  {
    TJGdata d;
    d.OpenTempFile(platform::PathFromUtf8(file));
    benchmark::DoNotOptimize(d.EntNo.data());
  }
  const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
  std::ofstream(out) << took.count() << '\n';
  return 0;
}

// The median of `runs` fresh processes loading `file`.
double FreshLoadSeconds(const char* self, const std::filesystem::path& file, int runs) {
  const auto out = Dir() / "time.txt";
  std::vector<double> t;
  for (int k = 0; k < runs; ++k) {
    platform::RunProcess(platform::PathFromUtf8(self), {u"--time", Path16(file), Path16(out)});
    double s = 0;
    std::ifstream(out) >> s;
    if (s > 0) t.push_back(s);
  }
  if (t.empty()) return 0;
  std::sort(t.begin(), t.end());
  return t[t.size() / 2];
}

struct Shape {
  std::string name;
  std::filesystem::path path;
};

// Lines and tokens of awkward shapes, about 10 MB each besides the mixed
// files: one 10 MB line of numbers, one 10 MB text, lines of 100 000 tokens,
// numbers of 400 digits, and a large file of plain coordinate lines.
std::vector<Shape> Shapes() {
  std::vector<Shape> shapes;
  shapes.push_back({"mixed, UTF-8", MixedFile(kLarge, Enc::Utf8)});
  shapes.push_back({"mixed, code page 932", MixedFile(kLarge, Enc::Cp932)});
  {
    std::string s = "\xEF\xBB\xBF";
    for (int64_t i = 0; i < 2'000'000; ++i) {
      s += std::to_string(i % 100000) + ".25 " + std::to_string(i % 977) + " 12.5 -7\r\n";
    }
    shapes.push_back({"coordinate lines", Write("coords.txt", s)});
  }
  {
    std::string s = "\xEF\xBB\xBF";
    while (s.size() < 10'000'000) s += "1234.5 ";
    s += "\r\n";
    shapes.push_back({"one 10 MB line of numbers", Write("long-line.txt", s)});
  }
  {
    std::string s =
        "\xEF\xBB\xBF"
        "ch 0 0 1 0 \"";
    while (s.size() < 10'000'000) s += "a long text ";
    s += "\r\n";
    shapes.push_back({"one 10 MB text", Write("long-text.txt", s)});
  }
  {
    std::string s = "\xEF\xBB\xBF";
    for (int line = 0; line < 50; ++line) {
      for (int k = 0; k < 100'000; ++k) s += "x ";
      s += "\r\n";
    }
    shapes.push_back({"lines of 100 000 tokens", Write("many-tokens.txt", s)});
  }
  {
    std::string s = "\xEF\xBB\xBF";
    const std::string digits(400, '7');
    while (s.size() < 10'000'000) {
      s += digits + " " + digits + ".5 0." + digits + " -" + digits + "\r\n";
    }
    shapes.push_back({"numbers of 400 digits", Write("long-numbers.txt", s)});
  }
  return shapes;
}

void ReportPeaks(const char* self) {
  std::printf("\npeak memory of a fresh process loading one file (VmHWM, whole process)\n");
  std::printf("%-28s %9s %9s %9s %9s %7s\n", "file", "size MB", "start MB", "peak MB", "records",
              "peak/size");
  const auto out = Dir() / "peak.txt";
  for (const Shape& s : Shapes()) {
    const auto r = platform::RunProcess(platform::PathFromUtf8(self),
                                        {u"--peak", Path16(s.path), Path16(out)});
    double before = 0, after = 0, records = 0, entities = 0;
    std::ifstream(out) >> before >> after >> records >> entities;
    const double size = static_cast<double>(std::filesystem::file_size(s.path));
    if (!r.started || r.exitCode != 0 || after <= 0) {
      std::printf("%-28s failed\n", s.name.c_str());
      continue;
    }
    std::printf("%-28s %9.1f %9.1f %9.1f %9.1f %6.2fx%s\n", s.name.c_str(), size / 1e6,
                before / 1e6, after / 1e6, records / 1e6, after / size,
                s.name.rfind("mixed", 0) == 0 ? "  (target 3.5)" : "");
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 4 && std::string_view(argv[1]) == "--peak") return PeakChild(argv[2], argv[3]);
  if (argc == 4 && std::string_view(argv[1]) == "--time") return TimeChild(argv[2], argv[3]);
  // The peaks run unless a filter leaves them out ("--benchmark_filter=BM_Load"
  // times the loads alone; a filter naming "peak" keeps them).
  bool peaks = true;
  for (int k = 1; k < argc; ++k) {
    const std::string_view a(argv[k]);
    if (a.rfind("--benchmark_filter=", 0) == 0) peaks = a.find("peak") != std::string_view::npos;
  }
  RatioReporter reporter;
  const bool ran = RunBenchmarks(argc, argv, reporter);
  if (ran) {
    std::printf("\n");
    const double base[] = {reporter.Seconds("BM_Baseline/0"), reporter.Seconds("BM_Baseline/1"),
                           reporter.Seconds("BM_Baseline/2"), reporter.Seconds("BM_Baseline/3")};
    const std::string large = "/" + std::to_string(kLarge);
    const char* what[] = {"load / baseline, UTF-8", "load / baseline, UTF-16 LE",
                          "load / baseline, UTF-16 BE", "load / baseline, code page 932"};
    const char* target[] = {"2", "2", "2", "2.5"};
    for (int e = 0; e < 4; ++e) {
      PrintRatio(what[e], reporter.Seconds("BM_Load/" + std::to_string(e) + large), base[e],
                 target[e]);
    }
    const double small = reporter.Seconds("BM_Load/0/" + std::to_string(kSmall));
    const double big = reporter.Seconds("BM_Load/0" + large);
    PrintRatio("per entity, 1 000 000 / 100 000 (x10 in the times)", big / 10, small, "1.5");
    if (peaks) {
      // In the loop above the smaller model's memory comes back from the
      // allocator warm on every iteration, the larger one's from the system;
      // a tool loads once, into memory it never had.
      const std::string self = platform::PathToUtf8(platform::ExecutablePath());
      const double freshSmall = FreshLoadSeconds(self.c_str(), MixedFile(kSmall, Enc::Utf8), 9);
      const double freshLarge = FreshLoadSeconds(self.c_str(), MixedFile(kLarge, Enc::Utf8), 9);
      PrintRatio("per entity, fresh processes, median of 9 (x10)", freshLarge / 10, freshSmall,
                 "1.5");
      ReportPeaks(self.c_str());
    }
  }
  std::error_code ec;
  std::filesystem::remove_all(Dir(), ec);
  return ran ? 0 : 1;
}
