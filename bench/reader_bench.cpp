// Loading exchange files through OpenTempFile against its floor, the least a
// loader must do: read the file, decode it, split the lines and convert every
// number with from_chars into a vector.
//
//   load / floor        per encoding (UTF-8, UTF-16 LE and BE behind their
//                       byte-order marks, code page 932 without one), on one
//                       file of 1 000 000 mixed entities in each
//   per entity          4 000 000 entities against 100 000 (growth must stay
//                       amortised), in the benchmark loop and in fresh
//                       processes
//   page faults         per million entities, in the loop (faults/M) and in
//                       a fresh process loading one file
//   peak memory         the high-water mark of a fresh process that loads one
//                       file, against the file's size, for the mixed files and
//                       for shapes of lines and tokens that strain a loader
//
// The floor (BM_Floor) reads 256 KB at a time into one buffer, decodes each
// block up to its last line break (UTF-8 eight ASCII bytes at a time, UTF-16
// as a copy with lone surrogates replaced, four units tested at once, code
// page 932 through a table built from iconv before timing), and gives every
// blank-separated token of every line to from_chars, keeping the numbers in
// a std::vector<double>.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <iconv.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <bit>
#include <cerrno>
#include <charconv>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <sstream>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "bench/ratio_reporter.h"
#include "exchange/EntityKinds.h"
#include "exchange/JwwGaibu.h"
#include "host/process/Process.h"
#include "platform/FileSystem.h"
#include "platform/TextFile.h"

namespace {

constexpr int64_t kLarge = 1'000'000;
constexpr int64_t kSmall = 100'000;
constexpr int64_t kHuge = 4'000'000;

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

// --- the floor -------------------------------------------------------------------

// The least a loader must do with the same file, with the same habits of
// memory as the library's: the file read a block at a time into one buffer,
// each block decoded up to its last line break, the lines found, and every
// token of every line given to std::from_chars, the numbers kept in a
// vector. Each decoder checks what a correct one must (ill-formed UTF-8, lone
// surrogates, code page 932 from a table built from iconv before timing).

constexpr size_t kFloorBlock = size_t{1} << 18;

// Eight ASCII bytes widened at once (x86 is little-endian).
inline void Widen8(uint64_t w, char16_t* o) {
  auto spread = [](uint64_t x) {
    x = (x | (x << 16)) & 0x0000FFFF0000FFFFu;
    return (x | (x << 8)) & 0x00FF00FF00FF00FFu;
  };
  const uint64_t lo = spread(w & 0xFFFFFFFFu), hi = spread(w >> 32);
  std::memcpy(o, &lo, 8);
  std::memcpy(o + 4, &hi, 8);
}

size_t FloorUtf8(std::string_view s, char16_t* out) {
  const auto* p = reinterpret_cast<const unsigned char*>(s.data());
  const size_t n = s.size();
  char16_t* o = out;
  size_t i = 0;
  while (i < n) {
    uint64_t w;
    if (i + 8 <= n && (std::memcpy(&w, p + i, 8), (w & 0x8080808080808080u) == 0)) {
      Widen8(w, o);
      o += 8;
      i += 8;
      continue;
    }
    const unsigned b = p[i];
    auto cont = [&](size_t k) { return i + k < n && (p[i + k] & 0xC0) == 0x80; };
    if (b < 0x80) {
      *o++ = static_cast<char16_t>(b);
      ++i;
    } else if (b >= 0xC2 && b < 0xE0 && cont(1)) {
      *o++ = static_cast<char16_t>(((b & 0x1F) << 6) | (p[i + 1] & 0x3F));
      i += 2;
    } else if (b >= 0xE0 && b < 0xF0 && cont(1) && cont(2)) {
      const unsigned c = ((b & 0x0F) << 12) | ((p[i + 1] & 0x3F) << 6) | (p[i + 2] & 0x3F);
      const bool ok = c >= 0x800 && (c < 0xD800 || c > 0xDFFF);
      *o++ = ok ? static_cast<char16_t>(c) : u'\uFFFD';
      i += ok ? 3 : 1;
    } else if (b >= 0xF0 && b < 0xF5 && cont(1) && cont(2) && cont(3)) {
      const uint32_t cp = ((b & 0x07) << 18) | ((p[i + 1] & 0x3F) << 12) |
                          ((p[i + 2] & 0x3F) << 6) | (p[i + 3] & 0x3F);
      const bool ok = cp >= 0x10000 && cp <= 0x10FFFF;
      if (ok) {
        *o++ = static_cast<char16_t>(0xD7C0 + (cp >> 10));
        *o++ = static_cast<char16_t>(0xDC00 | (cp & 0x3FF));
      } else {
        *o++ = u'\uFFFD';
      }
      i += ok ? 4 : 1;
    } else {
      *o++ = u'\uFFFD';
      ++i;
    }
  }
  return static_cast<size_t>(o - out);
}

// A copy (swapped for big-endian), then lone surrogates replaced: four units
// at a time are tested for any surrogate at all.
size_t FloorUtf16(std::string_view s, bool be, char16_t* out) {
  const size_t n = s.size() / 2;
  std::memcpy(out, s.data(), n * 2);
  if (be) {
    for (size_t k = 0; k < n; ++k) out[k] = static_cast<char16_t>((out[k] >> 8) | (out[k] << 8));
  }
  for (size_t k = 0; k < n; ++k) {
    if (k + 4 <= n) {
      uint64_t w;
      std::memcpy(&w, out + k, 8);
      // A unit is a surrogate when its top five bits are 11011.
      const uint64_t t = (w & 0xF800F800F800F800u) ^ 0xD800D800D800D800u;
      if (((t - 0x0001000100010001u) & ~t & 0x8000800080008000u) == 0) {
        k += 3;
        continue;
      }
    }
    const char16_t c = out[k];
    if (c < 0xD800 || c > 0xDFFF) continue;
    if (c <= 0xDBFF && k + 1 < n && out[k + 1] >= 0xDC00 && out[k + 1] <= 0xDFFF) {
      ++k;
    } else {
      out[k] = u'\uFFFD';
    }
  }
  return n;
}

// Code page 932 through a table of every byte and pair, built from iconv.
struct Cp932Table {
  std::array<char16_t, 256> single{};  // 0xFFFE: starts a pair
  std::vector<char16_t> pair = std::vector<char16_t>(0x10000, 0xFFFD);
  Cp932Table() {
    iconv_t cd = iconv_open("UTF-16LE", "CP932");
    auto one = [&](std::string in, char16_t& c) {
      iconv(cd, nullptr, nullptr, nullptr, nullptr);
      char* src = in.data();
      size_t left = in.size();
      char16_t u = 0;
      char* dst = reinterpret_cast<char*>(&u);
      size_t room = 2;
      const size_t r = iconv(cd, &src, &left, &dst, &room);
      if (r != static_cast<size_t>(-1) && left == 0 && room == 0) {
        c = u;
        return 0;
      }
      return r == static_cast<size_t>(-1) ? errno : -1;
    };
    for (int b = 0; b < 256; ++b) {
      char16_t c = 0xFFFD;
      if (one(std::string(1, static_cast<char>(b)), c) == EINVAL) c = 0xFFFE;
      single[static_cast<size_t>(b)] = c;
      if (c != 0xFFFE) continue;
      for (int t = 0; t < 256; ++t) {
        one(std::string{static_cast<char>(b), static_cast<char>(t)},
            pair[static_cast<size_t>(b << 8 | t)]);
      }
    }
    iconv_close(cd);
  }
};

size_t FloorCp932(std::string_view s, char16_t* out, const Cp932Table& t) {
  const auto* p = reinterpret_cast<const unsigned char*>(s.data());
  const size_t n = s.size();
  char16_t* o = out;
  size_t i = 0;
  while (i < n) {
    uint64_t w;
    if (i + 8 <= n && (std::memcpy(&w, p + i, 8), (w & 0x8080808080808080u) == 0)) {
      Widen8(w, o);
      o += 8;
      i += 8;
      continue;
    }
    const char16_t c = t.single[p[i]];
    if (c != 0xFFFE) {
      *o++ = c;
      ++i;
    } else if (i + 1 < n && t.pair[static_cast<size_t>(p[i] << 8 | p[i + 1])] != 0xFFFD) {
      *o++ = t.pair[static_cast<size_t>(p[i] << 8 | p[i + 1])];
      i += 2;
    } else {
      *o++ = u'\uFFFD';
      ++i;
    }
  }
  return static_cast<size_t>(o - out);
}

// Every token of every line through from_chars into `numbers`.
void FloorLines(std::u16string_view text, std::vector<double>& numbers) {
  char token[64];
  size_t t = 0;
  auto flush = [&] {
    double v;
    if (t > 0 && std::from_chars(token, token + t, v).ec == std::errc()) numbers.push_back(v);
    t = 0;
  };
  for (const char16_t c : text) {
    if (c == u' ' || c == u'\r' || c == u'\n') {
      flush();
    } else if (t < sizeof token) {
      token[t++] = c < 0x80 ? static_cast<char>(c) : '?';
    }
  }
  flush();
}

// One load by the floor; gives the numbers found.
size_t FloorLoad(const std::filesystem::path& path, const Cp932Table& cp932) {
  std::FILE* f = std::fopen(path.c_str(), "rb");
  if (f == nullptr) return 0;
  std::vector<double> numbers;
  const auto bytes = std::make_unique_for_overwrite<char[]>(2 * kFloorBlock);
  const auto text = std::make_unique_for_overwrite<char16_t[]>(2 * kFloorBlock);
  size_t have = 0;
  int enc = -1;  // 0 UTF-8, 1 LE, 2 BE, 3 code page 932
  for (bool end = false; !end;) {
    const size_t got = std::fread(bytes.get() + have, 1, kFloorBlock, f);
    end = got == 0;
    have += got;
    std::string_view all(bytes.get(), have);
    if (enc < 0) {
      enc = all.starts_with("\xEF\xBB\xBF") ? 0
            : all.starts_with("\xFF\xFE")   ? 1
            : all.starts_with("\xFE\xFF")   ? 2
                                            : 3;
      all.remove_prefix(enc == 0 ? 3 : enc == 3 ? 0 : 2);
    }
    // Up to the last LF: a whole number of units before it.
    const size_t unit = enc == 1 || enc == 2 ? 2 : 1;
    size_t cut = all.size() / unit * unit;
    auto lf = [&](size_t at) {
      return unit == 1 ? all[at] == '\n'
                       : all[at + (enc == 2 ? 1 : 0)] == '\n' && all[at + (enc == 2 ? 0 : 1)] == 0;
    };
    if (!end) {
      while (cut >= unit && !lf(cut - unit)) cut -= unit;
    }
    const std::string_view piece = all.substr(0, cut);
    size_t n = 0;
    switch (enc) {
      case 0:
        n = FloorUtf8(piece, text.get());
        break;
      case 1:
      case 2:
        n = FloorUtf16(piece, enc == 2, text.get());
        break;
      default:
        n = FloorCp932(piece, text.get(), cp932);
        break;
    }
    FloorLines(std::u16string_view(text.get(), n), numbers);
    const size_t rest = all.size() - cut;
    std::memmove(bytes.get(), all.data() + cut, rest);
    have = rest;
  }
  std::fclose(f);
  benchmark::DoNotOptimize(numbers.data());
  return numbers.size();
}

// Minor page faults of this process so far: the tenth field of
// /proc/self/stat, after the command's name in parentheses.
double PageFaults() {
  std::ifstream f("/proc/self/stat");
  std::string stat((std::istreambuf_iterator<char>(f)), {});
  std::istringstream rest(stat.substr(stat.rfind(')') + 2));
  std::string field;
  for (int k = 3; k <= 10; ++k) rest >> field;
  return std::stod(field);
}

void BM_Floor(benchmark::State& state) {
  const auto enc = static_cast<Enc>(state.range(0));
  const int64_t entities = state.range(1);
  const auto path = MixedFile(entities, enc);
  static const Cp932Table cp932;
  const double faults = PageFaults();
  for (auto _ : state) {
    if (FloorLoad(path, cp932) < static_cast<size_t>(entities)) {
      state.SkipWithError("the floor found too few numbers");
    }
  }
  state.counters["faults/M"] = (PageFaults() - faults) / static_cast<double>(state.iterations()) /
                               (static_cast<double>(entities) / 1e6);
  state.SetItemsProcessed(state.iterations() * entities);
}

void BM_Load(benchmark::State& state) {
  const auto enc = static_cast<Enc>(state.range(0));
  const int64_t entities = state.range(1);
  const std::u16string fn = Path16(MixedFile(entities, enc));
  const double faults = PageFaults();
  for (auto _ : state) {
    TJGdata d;
    d.OpenTempFile(fn);
    if (d.EntN != entities) state.SkipWithError("not every entity was read");
    benchmark::DoNotOptimize(d.EntNo.data());
  }
  state.counters["faults/M"] = (PageFaults() - faults) / static_cast<double>(state.iterations()) /
                               (static_cast<double>(entities) / 1e6);
  state.SetItemsProcessed(state.iterations() * entities);
}

BENCHMARK(BM_Floor)->ArgsProduct({{0, 1, 2, 3}, {kLarge}})->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Load)
    ->ArgsProduct({{0, 1, 2, 3}, {kLarge}})
    ->Args({0, kSmall})
    ->Args({0, kHuge})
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
  const double faultsBefore = PageFaults();
  TJGdata d;
  d.OpenTempFile(platform::PathFromUtf8(file));
  const double after = HighWaterMark();
  const double faults = PageFaults() - faultsBefore;
  // The visible storage: capacity beyond it is never touched.
  double records = 0;
  auto add = [&](const auto& v) { records += static_cast<double>(v.size() * sizeof(v[0])); };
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
  std::ofstream(out) << before << ' ' << after << ' ' << records << ' ' << d.EntN << ' ' << faults
                     << '\n';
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

// The child of the machine's limit: the file mapped and its line breaks
// counted with memchr, nothing else; for UTF-16 a break counts where its
// byte 0x0A stands in a unit of its own (the other byte 0). Only the bytes
// are seen, once, as fast as the machine gives them.
int LimitChild(const char* file, const char* out) {
  const auto start = std::chrono::steady_clock::now();
  size_t breaks = 0;
  const int fd = ::open(file, O_RDONLY | O_CLOEXEC);
  struct stat st {};
  if (fd < 0 || ::fstat(fd, &st) != 0 || st.st_size == 0) return 1;
  const auto size = static_cast<size_t>(st.st_size);
  void* map = ::mmap(nullptr, size, PROT_READ, MAP_PRIVATE, fd, 0);
  if (map == MAP_FAILED) return 1;
  const char* const p = static_cast<const char*>(map);
  const char* const end = p + size;
  const bool le = size >= 2 && p[0] == '\xFF' && p[1] == '\xFE';
  const bool be = size >= 2 && p[0] == '\xFE' && p[1] == '\xFF';
  for (const char* q = p; (q = static_cast<const char*>(std::memchr(q, '\n', end - q)));) {
    const size_t at = static_cast<size_t>(q - p);
    if (le) {
      breaks += at % 2 == 0 && q + 1 < end && q[1] == 0;
    } else if (be) {
      breaks += at % 2 == 1 && q[-1] == 0;
    } else {
      ++breaks;
    }
    ++q;
  }
  ::munmap(map, size);
  ::close(fd);
  const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
  benchmark::DoNotOptimize(breaks);
  std::ofstream(out) << took.count() << ' ' << breaks << '\n';
  return breaks > 0 ? 0 : 1;
}

// The median of `runs` fresh processes loading `file` (`how` "--time"), or
// of the limit reading it ("--limit").
double FreshSeconds(const char* self, const std::filesystem::path& file, int runs,
                    const char16_t* how = u"--time") {
  const auto out = Dir() / "time.txt";
  std::vector<double> t;
  for (int k = 0; k < runs; ++k) {
    k274host::os::RunProcess(platform::PathFromUtf8(self), {how, Path16(file), Path16(out)});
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
  shapes.push_back({"mixed 100 000, UTF-8", MixedFile(kSmall, Enc::Utf8)});
  shapes.push_back({"mixed, UTF-8", MixedFile(kLarge, Enc::Utf8)});
  shapes.push_back({"mixed 4 000 000, UTF-8", MixedFile(kHuge, Enc::Utf8)});
  shapes.push_back({"mixed, code page 932", MixedFile(kLarge, Enc::Cp932)});
  // One kind each, of lines of about 50 bytes, at counts just past a step
  // where the arrays grow (1000 times a power of four), and the mixed file
  // just past the step of its order array.
  shapes.push_back({"mixed 1 030 000, UTF-8", MixedFile(1'030'000, Enc::Utf8)});
  auto shape = [&](const char* name, const char* file, int64_t count, auto line) {
    std::string s = "\xEF\xBB\xBFlg0\r\nly0\r\nlc1\r\nlt1\r\n";
    s.reserve(static_cast<size_t>(count) * 56);
    char buf[256];
    for (int64_t i = 0; i < count; ++i) s.append(buf, static_cast<size_t>(line(buf, i)));
    shapes.push_back({name, Write(file, s)});
  };
  shape("lines 1 030 000", "lines.txt", 1'030'000, [](char* b, int64_t i) {
    return std::snprintf(b, 256, "%lld.%03lld %lld.5 %lld.%03lld -%lld.25\r\n",
                         static_cast<long long>(i % 100000), static_cast<long long>(i % 1000),
                         static_cast<long long>(i % 77777), static_cast<long long>(i % 99991),
                         static_cast<long long>(i * 7 % 1000), static_cast<long long>(i % 7919));
  });
  shape("texts 260 000", "texts.txt", 260'000, [](char* b, int64_t i) {
    return std::snprintf(b, 256, "ch %lld.5 %lld 1 0 \"寸法 %lld の文字\r\n",
                         static_cast<long long>(i % 100000), static_cast<long long>(i % 77777),
                         static_cast<long long>(i % 997));
  });
  shape("solids 1 030 000", "solids.txt", 1'030'000, [](char* b, int64_t i) {
    const auto x = static_cast<long long>(i % 10000), y = static_cast<long long>(i % 7777);
    return std::snprintf(b, 256, "sl %lld %lld %lld.5 %lld %lld.5 %lld.5 %lld %lld.5\r\n", x, y,
                         x + 10, y, x + 10, y + 10, x, y + 10);
  });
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
  std::printf("%-28s %9s %9s %9s %9s %9s %11s\n", "file", "size MB", "start MB", "peak MB",
              "records", "peak/size", "faults/M");
  const auto out = Dir() / "peak.txt";
  for (const Shape& s : Shapes()) {
    const auto r = k274host::os::RunProcess(platform::PathFromUtf8(self),
                                            {u"--peak", Path16(s.path), Path16(out)});
    double before = 0, after = 0, records = 0, entities = 0, faults = 0;
    std::ifstream(out) >> before >> after >> records >> entities >> faults;
    const double size = static_cast<double>(std::filesystem::file_size(s.path));
    if (!r.started || r.exitCode != 0 || after <= 0) {
      std::printf("%-28s failed\n", s.name.c_str());
      continue;
    }
    // Page faults per million entities, where the file holds entities.
    char perMillion[32] = "-";
    if (entities >= 1000)
      std::snprintf(perMillion, sizeof perMillion, "%.0f", faults / entities * 1e6);
    std::printf("%-28s %9.1f %9.1f %9.1f %9.1f %8.2fx %11s\n", s.name.c_str(), size / 1e6,
                before / 1e6, after / 1e6, records / 1e6, after / size, perMillion);
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 4 && std::string_view(argv[1]) == "--peak") return PeakChild(argv[2], argv[3]);
  if (argc == 4 && std::string_view(argv[1]) == "--time") return TimeChild(argv[2], argv[3]);
  if (argc == 4 && std::string_view(argv[1]) == "--limit") return LimitChild(argv[2], argv[3]);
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
    const std::string large = "/" + std::to_string(kLarge);
    const char* what[] = {"load / floor, UTF-8", "load / floor, UTF-16 LE",
                          "load / floor, UTF-16 BE", "load / floor, code page 932"};
    for (int e = 0; e < 4; ++e) {
      const std::string args = "/" + std::to_string(e) + large;
      PrintRatio(what[e], reporter.Seconds("BM_Load" + args), reporter.Seconds("BM_Floor" + args),
                 "1.2");
    }
    const double small = reporter.Seconds("BM_Load/0/" + std::to_string(kSmall));
    const double huge = reporter.Seconds("BM_Load/0/" + std::to_string(kHuge));
    PrintRatio("per entity, 4 000 000 / 100 000 (x40 in the times)", huge / 40, small, "1.1");
    if (peaks) {
      // In the loop above the smaller model's memory comes back from the
      // allocator warm on every iteration, the larger one's from the system;
      // a tool loads once, into memory it never had.
      const std::string self = platform::PathToUtf8(platform::ExecutablePath());
      // K274_BENCH_RUNS=1 makes a smoke run of the fresh processes.
      const char* runsText = std::getenv("K274_BENCH_RUNS");
      const int runs = std::max(1, runsText != nullptr ? std::atoi(runsText) : 9);
      const double freshSmall = FreshSeconds(self.c_str(), MixedFile(kSmall, Enc::Utf8), runs);
      const double freshHuge = FreshSeconds(self.c_str(), MixedFile(kHuge, Enc::Utf8), runs);
      const std::string perEntity = "per entity, 4 000 000 / 100 000, fresh processes, median of " +
                                    std::to_string(runs) + " (x40)";
      PrintRatio(perEntity.c_str(), freshHuge / 40, freshSmall, "1.1");
      // Against the machine's limit, both in fresh processes, taking turns;
      // the medians.
      std::printf("\n");
      const char* limits[] = {"fresh load / limit (map + memchr), UTF-8",
                              "fresh load / limit (map + memchr), UTF-16 LE",
                              "fresh load / limit (map + memchr), UTF-16 BE",
                              "fresh load / limit (map + memchr), code page 932"};
      const char* targets[] = {"5", "6", "6", "5"};
      for (int e = 0; e < 4; ++e) {
        const auto file = MixedFile(kLarge, static_cast<Enc>(e));
        std::vector<double> load, limit;
        for (int k = 0; k < runs; ++k) {
          load.push_back(FreshSeconds(self.c_str(), file, 1));
          limit.push_back(FreshSeconds(self.c_str(), file, 1, u"--limit"));
        }
        std::sort(load.begin(), load.end());
        std::sort(limit.begin(), limit.end());
        const size_t mid = static_cast<size_t>(runs) / 2;
        PrintRatio(limits[e], load[mid], limit[mid], targets[e]);
      }
      ReportPeaks(self.c_str());
    }
  }
  std::error_code ec;
  std::filesystem::remove_all(Dir(), ec);
  return ran ? 0 : 1;
}
