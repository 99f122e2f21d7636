// The ANSI code page, 932, on both builds: every single byte, every pair a
// lead byte starts and every character of the BMP against the reference
// generated from iconv with the five bytes Windows maps beside it
// (data/platform/cp932-reference.txt). Natively also every byte pair against
// iconv itself, which the table came from.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/Codecs.h"
#include "tests/support/TestFiles.h"

#ifndef _WIN32
#include <iconv.h>
#endif

namespace {

struct Reference {
  std::array<bool, 256> lead{};
  std::array<char16_t, 256> single{};  // 0: no character, or a lead byte
  std::vector<char16_t> pairs = std::vector<char16_t>(0x10000, 0);
  std::vector<std::string> encoded = std::vector<std::string>(0x10000);  // empty: no form
};

const Reference& Ref() {
  static const Reference ref = [] {
    Reference r;
    for (int b = 0; b < 0x80; ++b) r.single[b] = static_cast<char16_t>(b);
    std::ifstream f(testfiles::U8(testfiles::DataDir() + u"platform/cp932-reference.txt"));
    auto bytesOf = [](unsigned code) {
      return code < 0x100 ? std::string(1, static_cast<char>(code))
                          : std::string{static_cast<char>(code >> 8), static_cast<char>(code)};
    };
    std::vector<std::pair<unsigned, unsigned>> exceptions;
    for (std::string line; std::getline(f, line);) {
      std::istringstream in(line);
      std::string kind, a, b;
      in >> kind >> a >> b;
      if (kind == "lead") {
        r.lead[std::stoul(a, nullptr, 16)] = true;
      } else if (kind == "d") {
        const unsigned code = std::stoul(a, nullptr, 16);
        const auto unit = static_cast<char16_t>(std::stoul(b, nullptr, 16));
        (code < 0x100 ? r.single[code] : r.pairs[code]) = unit;
        if (r.encoded[unit].empty()) r.encoded[unit] = bytesOf(code);
      } else if (kind == "e") {
        exceptions.emplace_back(std::stoul(a, nullptr, 16),
                                b == "-" ? 0 : std::stoul(b, nullptr, 16));
      }
    }
    for (const auto& [unit, code] : exceptions) r.encoded[unit] = code ? bytesOf(code) : "";
    return r;
  }();
  return ref;
}

// What two bytes decode to by the reference: a pair, or each byte alone, a
// lead byte alone being no character.
std::u16string Expected(unsigned b1, unsigned b2) {
  const Reference& r = Ref();
  if (r.lead[b1] && r.pairs[b1 << 8 | b2] != 0) return std::u16string(1, r.pairs[b1 << 8 | b2]);
  auto one = [&](unsigned b) {
    return r.lead[b] || (b >= 0x80 && r.single[b] == 0) ? u'\uFFFD' : r.single[b];
  };
  return {one(b1), one(b2)};
}

// Behind an ASCII letter, so that no pair is taken for a byte-order mark.
std::u16string Decode(unsigned b1, unsigned b2) {
  platform::TextEncoding encoding;
  const std::string bytes{'a', static_cast<char>(b1), static_cast<char>(b2)};
  return platform::DecodeText(bytes, encoding).substr(1);
}

TEST(CodePage932Test, ReferenceIsWhole) {
  const Reference& r = Ref();
  EXPECT_EQ(std::count(r.lead.begin(), r.lead.end(), true), 60);
  EXPECT_EQ(r.single[0xA0], u'\uF8F0');
  EXPECT_EQ(r.pairs[0x889F], u'\u4E9C');
}

TEST(CodePage932Test, DecodesEveryByteAndPairAsTheReference) {
  int wrong = 0;
  for (unsigned b1 = 0; b1 < 0x100; ++b1) {
    for (unsigned b2 = 0; b2 < 0x100; ++b2) {
      const std::u16string got = Decode(b1, b2);
      if (got != Expected(b1, b2) && ++wrong <= 10) {
        ADD_FAILURE() << std::hex << "bytes " << b1 << " " << b2 << ": got U+" << +got[0];
      }
    }
  }
  EXPECT_EQ(wrong, 0);
}

TEST(CodePage932Test, EncodesEveryCharacterAsTheReference) {
  const Reference& r = Ref();
  int wrong = 0;
  for (unsigned c = 0x80; c < 0x10000; ++c) {
    if (c >= 0xD800 && c <= 0xDFFF) continue;
    const std::string want = r.encoded[c].empty() ? "?" : r.encoded[c];
    const std::string got = platform::EncodeAnsi(std::u16string(1, static_cast<char16_t>(c)));
    if (got != want && ++wrong <= 10) ADD_FAILURE() << std::hex << "U+" << c << ": got " << got;
  }
  EXPECT_EQ(wrong, 0);
}

#ifndef _WIN32
// The conversion the table replaced: iconv, one U+FFFD for the first byte of
// what it cannot convert, then on from the next byte.
std::u16string IconvDecode(const std::string& bytes) {
  static const iconv_t cd = iconv_open("UTF-16LE", "CP932");
  std::u16string out;
  std::size_t at = 0;
  while (at < bytes.size()) {
    iconv(cd, nullptr, nullptr, nullptr, nullptr);
    char16_t buffer[8];
    char* src = const_cast<char*>(bytes.data() + at);
    std::size_t left = bytes.size() - at;
    char* dst = reinterpret_cast<char*>(buffer);
    std::size_t room = sizeof buffer;
    const std::size_t r = iconv(cd, &src, &left, &dst, &room);
    out.append(buffer, static_cast<std::size_t>(reinterpret_cast<char16_t*>(dst) - buffer));
    at = bytes.size() - left;
    if (r == static_cast<std::size_t>(-1)) {
      out += u'\uFFFD';
      ++at;
    }
  }
  return out;
}

bool WindowsOnly(unsigned b) {
  return b == 0x80 || b == 0xA0 || b >= 0xFD;
}

TEST(CodePage932Test, DecodesEveryPairAsIconvBesidesTheFiveBytes) {
  int wrong = 0;
  for (unsigned b1 = 0; b1 < 0x100; ++b1) {
    for (unsigned b2 = 0; b2 < 0x100; ++b2) {
      if (WindowsOnly(b1) || WindowsOnly(b2)) continue;
      const std::u16string want = IconvDecode({static_cast<char>(b1), static_cast<char>(b2)});
      if (Decode(b1, b2) != want && ++wrong <= 10) {
        ADD_FAILURE() << std::hex << "bytes " << b1 << " " << b2;
      }
    }
  }
  EXPECT_EQ(wrong, 0);
}

// Iconv's bytes where they decode back to the character, else '?'.
TEST(CodePage932Test, EncodesEveryCharacterAsIconvBesidesTheFive) {
  static const iconv_t cd = iconv_open("CP932", "UTF-16LE");
  int wrong = 0;
  for (unsigned c = 0x80; c < 0x10000; ++c) {
    if ((c >= 0xD800 && c <= 0xDFFF) || c == 0x80 || (c >= 0xF8F0 && c <= 0xF8F3)) continue;
    iconv(cd, nullptr, nullptr, nullptr, nullptr);
    const char16_t unit = static_cast<char16_t>(c);
    char* src = reinterpret_cast<char*>(const_cast<char16_t*>(&unit));
    std::size_t left = 2;
    char buffer[8];
    char* dst = buffer;
    std::size_t room = sizeof buffer;
    std::string want = "?";
    if (iconv(cd, &src, &left, &dst, &room) != static_cast<std::size_t>(-1)) {
      const std::string bytes(buffer, static_cast<std::size_t>(dst - buffer));
      if (IconvDecode(bytes) == std::u16string(1, unit)) want = bytes;
    }
    if (platform::EncodeAnsi(std::u16string(1, unit)) != want && ++wrong <= 10) {
      ADD_FAILURE() << std::hex << "U+" << c;
    }
  }
  EXPECT_EQ(wrong, 0);
}
#endif

}  // namespace
