// Generates the tables of code page 932 from glibc's iconv ("CP932"), plus the
// five bytes Windows maps and glibc does not: 0x80 <-> U+0080 and 0xA0, 0xFD,
// 0xFE, 0xFF <-> U+F8F0 to U+F8F3, both ways. Run by scripts/gen-cp932.sh,
// which writes its two outputs:
//   platform/posix/Cp932Table.inc          the tables the POSIX build decodes
//                                          and encodes with
//   tests/data/platform/cp932-reference.txt  the same mapping as text, the
//                                          reference both builds are tested on
// Encoding keeps iconv's choice among bytes that decode to the same character
// and, as Windows without best fit does, only characters that come back
// unchanged: iconv's one-way look-alikes (U+00A5 to 0x5C) have no form.
#include <iconv.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

namespace {

constexpr char16_t kLead = 0xFFFE;    // in the single-byte table: the byte starts a pair
constexpr char16_t kNoChar = 0xFFFF;  // in the single-byte table: the byte is no character
constexpr int kTrailFirst = 0x40, kTrailLast = 0xFC;

const std::map<int, char16_t> kWindowsOnly = {
    {0x80, 0x0080}, {0xA0, 0xF8F0}, {0xFD, 0xF8F1}, {0xFE, 0xF8F2}, {0xFF, 0xF8F3}};

[[noreturn]] void Fail(const char* what) {
  std::fprintf(stderr, "gen_cp932: %s\n", what);
  std::exit(1);
}

struct Iconv {
  iconv_t cd;
  Iconv(const char* to, const char* from) : cd(iconv_open(to, from)) {
    if (cd == reinterpret_cast<iconv_t>(-1)) Fail("iconv has no CP932");
  }
  ~Iconv() { iconv_close(cd); }
  // Converts `in` whole: the output, or false with `errno` when it stops.
  bool Run(const std::string& in, std::string& out) {
    iconv(cd, nullptr, nullptr, nullptr, nullptr);
    char buffer[16];
    char* src = const_cast<char*>(in.data());
    std::size_t srcLeft = in.size();
    char* dst = buffer;
    std::size_t dstLeft = sizeof buffer;
    const std::size_t r = iconv(cd, &src, &srcLeft, &dst, &dstLeft);
    out.assign(buffer, static_cast<std::size_t>(dst - buffer));
    return r != static_cast<std::size_t>(-1) && srcLeft == 0;
  }
};

// One unit, little-endian, or kNoChar.
char16_t OneUnit(const std::string& utf16) {
  if (utf16.size() != 2) return kNoChar;
  return static_cast<char16_t>(static_cast<unsigned char>(utf16[0]) |
                               (static_cast<unsigned char>(utf16[1]) << 8));
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) Fail("usage: gen_cp932 TABLE.inc REFERENCE.txt");
  Iconv decoder("UTF-16LE", "CP932");
  Iconv encoder("CP932", "UTF-16LE");

  std::array<char16_t, 256> single{};
  for (int b = 0; b < 256; ++b) {
    std::string out;
    if (decoder.Run(std::string(1, static_cast<char>(b)), out)) {
      single[b] = OneUnit(out);
      if (single[b] == kNoChar) Fail("a single byte made other than one unit");
    } else {
      single[b] = errno == EINVAL ? kLead : kNoChar;
    }
  }
  for (const auto& [b, c] : kWindowsOnly) {
    if (single[b] != kNoChar) Fail("iconv now maps one of the five bytes");
    single[b] = c;
  }

  // Pairs: a lead byte and any second byte.
  std::vector<int> leads;
  std::map<int, std::array<char16_t, kTrailLast - kTrailFirst + 1>> rows;
  for (int b = 0; b < 256; ++b) {
    if (single[b] != kLead) continue;
    leads.push_back(b);
    auto& row = rows[b];
    row.fill(0);
    for (int t = 0; t < 256; ++t) {
      std::string out;
      const std::string in{static_cast<char>(b), static_cast<char>(t)};
      if (!decoder.Run(in, out)) continue;
      const char16_t c = OneUnit(out);
      if (c == kNoChar || c == 0) Fail("a pair made other than one unit");
      if (t < kTrailFirst || t > kTrailLast) Fail("a second byte outside 0x40 to 0xFC");
      row[static_cast<std::size_t>(t - kTrailFirst)] = c;
    }
  }

  // Decoding of every sequence, in byte order: the codes that decode to each
  // character, the first of them being what inverting the table in that
  // order gives.
  std::map<int, int> decodes;  // code (a byte, or lead * 256 + trail) -> unit
  for (int b = 0x80; b < 256; ++b) {
    if (single[b] != kLead && single[b] != kNoChar) decodes[b] = single[b];
  }
  for (const auto& [b, row] : rows) {
    for (int t = kTrailFirst; t <= kTrailLast; ++t) {
      if (const char16_t c = row[static_cast<std::size_t>(t - kTrailFirst)])
        decodes[b * 256 + t] = c;
    }
  }
  std::map<int, int> inverted;  // unit -> first code
  for (const auto& [code, c] : decodes) inverted.emplace(c, code);

  // Encoding of every character beyond ASCII; 0 for none.
  std::map<int, int> encodes;
  for (int c = 0x80; c < 0x10000; ++c) {
    if (c >= 0xD800 && c <= 0xDFFF) continue;
    int code = 0;
    std::string out;
    const std::string in{static_cast<char>(c & 0xFF), static_cast<char>(c >> 8)};
    if (encoder.Run(in, out) && (out.size() == 1 || out.size() == 2)) {
      const int k = out.size() == 1 ? static_cast<unsigned char>(out[0])
                                    : static_cast<unsigned char>(out[0]) * 256 +
                                          static_cast<unsigned char>(out[1]);
      const auto d = decodes.find(k);
      if (d != decodes.end() && d->second == c) code = k;  // comes back unchanged
    }
    if (const auto w = std::find_if(kWindowsOnly.begin(), kWindowsOnly.end(),
                                    [&](const auto& e) { return e.second == c; });
        w != kWindowsOnly.end()) {
      code = w->first;
    }
    encodes[c] = code;
  }
  // Where that differs from inverting the decoding.
  std::vector<std::pair<int, int>> exceptions;
  for (const auto& [c, code] : encodes) {
    const auto inv = inverted.find(c);
    const int fromDecoding = inv == inverted.end() ? 0 : inv->second;
    if (code != fromDecoding) exceptions.emplace_back(c, code);
  }

  std::FILE* inc = std::fopen(argv[1], "w");
  if (inc == nullptr) Fail("cannot write the table");
  std::fprintf(inc,
               "// Code page 932, generated by scripts/gen-cp932.sh from glibc's iconv CP932\n"
               "// and the five bytes Windows maps (0x80, 0xA0, 0xFD to 0xFF). Do not edit.\n\n"
               "// Each byte's character; kLead where it starts a pair, kNoChar where it is\n"
               "// no character.\n"
               "constexpr char16_t kSingle[256] = {");
  for (int b = 0; b < 256; ++b)
    std::fprintf(inc, "%s0x%04X,", b % 8 == 0 ? "\n    " : " ", single[b]);
  std::fprintf(inc,
               "\n};\n\n// The row of kPairs of each lead byte, 0xFF for other bytes.\n"
               "constexpr unsigned char kRow[256] = {");
  for (int b = 0, r = 0; b < 256; ++b) {
    const int row = single[b] == kLead ? r++ : 0xFF;
    std::fprintf(inc, "%s0x%02X,", b % 16 == 0 ? "\n    " : " ", row);
  }
  std::fprintf(
      inc,
      "\n};\n\n// The character of each lead byte and second byte 0x%02X to 0x%02X; 0 for none.\n"
      "constexpr char16_t kPairs[%zu][%d] = {\n",
      kTrailFirst, kTrailLast, rows.size(), kTrailLast - kTrailFirst + 1);
  for (const auto& [b, row] : rows) {
    std::fprintf(inc, "    {  // 0x%02X", b);
    for (std::size_t k = 0; k < row.size(); ++k) {
      std::fprintf(inc, "%s0x%04X,", k % 8 == 0 ? "\n        " : " ", row[k]);
    }
    std::fprintf(inc, "\n    },\n");
  }
  std::fprintf(inc,
               "};\n\n// Characters whose bytes are not the first that decode to them, in byte\n"
               "// order: another code, or 0 where the character has no form.\n"
               "constexpr EncodeException kEncodeExceptions[%zu] = {",
               exceptions.size());
  for (std::size_t k = 0; k < exceptions.size(); ++k) {
    std::fprintf(inc, "%s{0x%04X, 0x%04X},", k % 4 == 0 ? "\n    " : " ", exceptions[k].first,
                 exceptions[k].second);
  }
  std::fprintf(inc, "\n};\n");
  std::fclose(inc);

  std::FILE* ref = std::fopen(argv[2], "w");
  if (ref == nullptr) Fail("cannot write the reference");
  std::fprintf(
      ref,
      "# Code page 932 as Windows maps it, generated by scripts/gen-cp932.sh from glibc's\n"
      "# iconv CP932 and the five mappings Windows has beside it (0x80 U+0080, 0xA0 U+F8F0,\n"
      "# 0xFD U+F8F1, 0xFE U+F8F2, 0xFF U+F8F3). Do not edit.\n"
      "# \"lead XX\": a byte that starts a pair.\n"
      "# \"d BYTES UNIT\": a sequence beyond ASCII and the character it decodes to; any\n"
      "#   other byte or pair of a lead byte is no character.\n"
      "# \"e UNIT BYTES\": a character beyond ASCII whose bytes are not the first sequence\n"
      "#   listed for it, or \"-\" when it has no form; every other character beyond\n"
      "#   ASCII has the first sequence listed for it, or none when none is.\n");
  for (const int b : leads) std::fprintf(ref, "lead %02X\n", b);
  for (const auto& [code, c] : decodes) {
    std::fprintf(ref, code < 256 ? "d %02X %04X\n" : "d %04X %04X\n", code, c);
  }
  for (const auto& [c, code] : exceptions) {
    if (code == 0) {
      std::fprintf(ref, "e %04X -\n", c);
    } else {
      std::fprintf(ref, code < 256 ? "e %04X %02X\n" : "e %04X %04X\n", c, code);
    }
  }
  std::fclose(ref);
  std::printf("%zu lead bytes, %zu sequences, %zu exceptions of encoding\n", leads.size(),
              decodes.size(), exceptions.size());
  return 0;
}
