// A line read in pieces gives what StrToIntSafe and StrToFloatSafe give for
// the whole line, however long it is and wherever it is cut.
#include "app/NumberLine.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <random>
#include <string>

#include "common/MyFunc.h"

namespace {

// The line fed in pieces cut at random places.
NumberLine Fed(const std::u16string& s, size_t keep, std::mt19937& rng) {
  NumberLine n(keep);
  size_t at = 0;
  while (at < s.size()) {
    const size_t len = std::uniform_int_distribution<size_t>(0, s.size() - at)(rng);
    n.Append(std::u16string_view(s).substr(at, len));
    at += len;
  }
  return n;
}

uint64_t Bits(double v) {
  return std::bit_cast<uint64_t>(v);
}

void ExpectSame(const std::u16string& s, size_t keep, std::mt19937& rng) {
  const NumberLine n = Fed(s, keep, rng);
  EXPECT_EQ(n.Int(), StrToIntSafe(s));
  EXPECT_EQ(Bits(n.Float()), Bits(StrToFloatSafe(s))) << n.Float() << " " << StrToFloatSafe(s);
}

std::u16string Repeat(const char16_t* s, size_t n) {
  std::u16string out;
  for (size_t i = 0; i < n; ++i) out += s;
  return out;
}

// Short lines of the characters that make numbers, read with nothing kept
// (so every one goes through what a long line takes) and as they are.
TEST(NumberLine, ShortLinesReadAsTheConversionsRead) {
  std::mt19937 rng(274);
  const std::u16string alphabet = u"  +-00123456789..eExX$aAfFg";
  std::uniform_int_distribution<size_t> pick(0, alphabet.size() - 1);
  for (int k = 0; k < 200'000; ++k) {
    std::u16string s;
    const size_t len = std::uniform_int_distribution<size_t>(0, 24)(rng);
    for (size_t i = 0; i < len; ++i) s += alphabet[pick(rng)];
    SCOPED_TRACE(std::string(s.begin(), s.end()));
    ExpectSame(s, 0, rng);
    ExpectSame(s, 4096, rng);
    if (HasFailure()) break;
  }
}

// Lines far longer than what is kept of them: blanks, leading zeros, long
// digit runs on either side of the point, long exponents, and digits far
// behind a halfway point that decide the rounding.
TEST(NumberLine, LongLinesReadAsTheConversionsRead) {
  // 1 + 2^-53, exactly halfway between 1 and the next double.
  const std::u16string half = u"1.00000000000000011102230246251565404236316680908203125";
  const std::u16string zeros = Repeat(u"0", 5000);
  const std::u16string ones = Repeat(u"1", 5000);
  const std::u16string cases[] = {
      Repeat(u" ", 10000) + u"120",
      Repeat(u" ", 10000) + u"-15.5",
      u"+" + zeros + u"123",
      u"-" + zeros + u"2147483648",
      u"-" + zeros + u"2147483649",
      u"$" + zeros + u"FFFFFFFF",
      u"-0x" + zeros + u"10",
      u"0x" + zeros + u"100000000",
      u"x" + zeros,
      u"0x" + zeros + u"g",
      zeros + u"12",
      zeros + u"x12",
      ones,
      ones + u"e-4990",
      ones + u"e-5400",
      u"-0." + zeros + u"15e5003",
      u"0." + zeros + u"1",
      u"-0." + zeros + u"1",
      u"-" + zeros + u"." + zeros,
      u"-" + zeros + u"." + zeros + u"e999999999999",
      u"." + zeros + u"e",
      u"1e" + zeros + u"5",
      u"1e-" + zeros + u"5",
      u"1e+" + zeros,
      ones + u"x",
      ones + u"." + ones + u"e+",
      half + zeros,
      half + zeros + u"1",
      half + zeros + u"e0",
      half + zeros + u"1e0",
      u"-" + half + zeros + zeros + u"1",
      u"0.0" + half.substr(2) + zeros + u"1e1",
  };
  std::mt19937 rng(42);
  for (const std::u16string& s : cases) {
    SCOPED_TRACE(std::string(s.begin(), s.begin() + std::min<size_t>(s.size(), 60)));
    ExpectSame(s, 4096, rng);
  }
  // What those mean: the digit far behind the halfway point rounds up.
  std::mt19937 again(1);
  EXPECT_EQ(Fed(half + zeros, 4096, again).Float(), 1.0);
  EXPECT_EQ(Fed(half + zeros + u"1", 4096, again).Float(), std::nextafter(1.0, 2.0));
  EXPECT_EQ(Fed(Repeat(u" ", 10000) + u"120", 4096, again).Int(), 120);
  EXPECT_EQ(Fed(u"$" + zeros + u"FFFFFFFF", 4096, again).Int(), -1);
}

}  // namespace
