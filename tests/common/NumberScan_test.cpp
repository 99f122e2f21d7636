// A text read in pieces gives what StrToIntSafe and StrToFloatSafe give for
// the whole text, however long it is and wherever it is cut; long texts give
// the numbers they mean.
#include "common/NumberScan.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <random>
#include <string>

#include "common/MyFunc.h"

namespace {

struct Fed {
  int32_t whole;
  double decimal;
};

// The text fed in pieces cut at random places.
Fed FedInPieces(const std::u16string& s, std::mt19937& rng) {
  IntScan whole;
  FloatScan decimal;
  size_t at = 0;
  while (at < s.size()) {
    const size_t len = std::uniform_int_distribution<size_t>(0, s.size() - at)(rng);
    whole.Append(std::u16string_view(s).substr(at, len));
    decimal.Append(std::u16string_view(s).substr(at, len));
    at += len;
  }
  return {whole.Value(), decimal.Value()};
}

uint64_t Bits(double v) {
  return std::bit_cast<uint64_t>(v);
}

void ExpectSame(const std::u16string& s, std::mt19937& rng) {
  const Fed n = FedInPieces(s, rng);
  EXPECT_EQ(n.whole, StrToIntSafe(s));
  EXPECT_EQ(Bits(n.decimal), Bits(StrToFloatSafe(s))) << n.decimal << " " << StrToFloatSafe(s);
}

std::u16string Repeat(const char16_t* s, size_t n) {
  std::u16string out;
  for (size_t i = 0; i < n; ++i) out += s;
  return out;
}

// Short texts of the characters that make numbers.
TEST(NumberScan, ShortTextsInPiecesReadAsWhole) {
  std::mt19937 rng(274);
  const std::u16string alphabet = u"  +-00123456789..eExX$aAfFg";
  std::uniform_int_distribution<size_t> pick(0, alphabet.size() - 1);
  for (int k = 0; k < 200'000; ++k) {
    std::u16string s;
    const size_t len = std::uniform_int_distribution<size_t>(0, 24)(rng);
    for (size_t i = 0; i < len; ++i) s += alphabet[pick(rng)];
    SCOPED_TRACE(std::string(s.begin(), s.end()));
    ExpectSame(s, rng);
    if (HasFailure()) break;
  }
}

// Plain decimals, the exchange file's usual numbers, are read on a short
// path: it must give the scanner's double, bit for bit, up to and across
// the lengths where it hands over (16 significant digits, 2^53, 22 digits
// behind the point).
TEST(NumberScan, PlainDecimalsReadAsTheScannerReadsThem) {
  std::mt19937 rng(932);
  std::uniform_int_distribution<int> digit(0, 9), len(0, 24), coin(0, 3);
  for (int k = 0; k < 300'000; ++k) {
    std::u16string s;
    if (coin(rng) == 0) s += coin(rng) < 2 ? u'-' : u'+';
    const int whole = len(rng) % 20, fraction = len(rng);
    const bool zeros = coin(rng) == 0;  // leading zeros on either side
    for (int i = 0; i < whole; ++i)
      s += static_cast<char16_t>(u'0' + (zeros && i < 3 ? 0 : digit(rng)));
    if (coin(rng) != 0) {
      s += u'.';
      for (int i = 0; i < fraction; ++i)
        s += static_cast<char16_t>(u'0' + (zeros && i < 5 ? 0 : digit(rng)));
    }
    FloatScan scan;
    scan.Append(s);
    ASSERT_EQ(Bits(scan.Value()), Bits(StrToFloatSafe(s))) << std::string(s.begin(), s.end());
  }
  for (const std::u16string s : {u"9007199254740993", u"9007199254740992", u"1234567890123456.5",
                                 u"0.0000000000000000000001", u"-0.000", u"-.5", u"5.", u"."}) {
    FloatScan scan;
    scan.Append(s);
    EXPECT_EQ(Bits(scan.Value()), Bits(StrToFloatSafe(s))) << std::string(s.begin(), s.end());
  }
}

// The same characters as bytes give the same numbers, bit for bit: the
// bytes of the exchange file's ASCII lines are read without widening them.
// The padded route reads whole words past the number, so the bytes behind
// it are random digits, points and bytes beyond ASCII, which must not count.
void ExpectBytesAsUnits(const std::string& s, std::mt19937& rng) {
  const std::u16string units(s.begin(), s.end());
  std::string padded = s;
  std::uniform_int_distribution<int> any(0, 255);
  for (size_t i = 0; i < kBytesPadding; ++i) {
    const int pick = any(rng);
    padded += static_cast<char>(pick < 100 ? '0' + pick % 10 : pick < 120 ? '.' : pick);
  }
  const std::string_view bytes(padded.data(), s.size());
  const uint64_t want = Bits(StrToFloatSafe(units));
  ASSERT_EQ(Bits(BytesToFloat(bytes)), want) << s;
  ASSERT_EQ(Bits(PaddedBytesToFloat(bytes)), want) << s;
  ASSERT_EQ(BytesToInt(bytes), StrToIntSafe(units)) << s;
}

TEST(NumberScan, BytesReadAsTheirUnits) {
  std::mt19937 rng(53);
  std::uniform_int_distribution<int> digit(0, 9), len(0, 20), coin(0, 3);
  // Plain decimals of every length around the sixteen characters the
  // padded route takes, the point anywhere.
  for (int k = 0; k < 300'000; ++k) {
    std::string s;
    if (coin(rng) == 0) s += coin(rng) < 2 ? '-' : '+';
    const int digits = len(rng);
    const int point = coin(rng) == 0 ? -1 : std::uniform_int_distribution<int>(0, digits)(rng);
    for (int i = 0; i < digits; ++i) {
      if (i == point) s += '.';
      s += static_cast<char>('0' + (coin(rng) == 0 ? 0 : digit(rng)));
    }
    if (point == digits) s += '.';
    ExpectBytesAsUnits(s, rng);
  }
  // Anything else the syntaxes take or refuse.
  const std::string alphabet = "  +-00123456789..eExX$aAfFg";
  std::uniform_int_distribution<size_t> pick(0, alphabet.size() - 1);
  for (int k = 0; k < 100'000; ++k) {
    std::string s;
    const size_t n = std::uniform_int_distribution<size_t>(0, 24)(rng);
    for (size_t i = 0; i < n; ++i) s += alphabet[pick(rng)];
    ExpectBytesAsUnits(s, rng);
  }
  for (const char* s : {"9007199254740992",
                        "9007199254740993",
                        "9007199254740991.",
                        ".9007199254740993",
                        "900719925474099.3",
                        "-9999999999999999",
                        "9999999999999999",
                        "99999999.99999999",
                        "1234567890123456.5",
                        "0.000000000000001",
                        "-0.00000000000000",
                        "0000000000000000",
                        "-.5",
                        "+5.",
                        ".",
                        "-",
                        "+",
                        "",
                        "..5",
                        "5..",
                        "1.2.3",
                        "12345678",
                        "1234567.8",
                        "-1234567.",
                        "123456789",
                        "12345678.9",
                        "0x10",
                        "$FF",
                        "1e5",
                        "12\xB5",
                        "\xB5"
                        "12",
                        "2147483648",
                        "-2147483648",
                        "00000000000000000000000000000000000001.5"}) {
    ExpectBytesAsUnits(s, rng);
  }
}

// Texts far longer than the digits kept of them: blanks, leading zeros, long
// digit runs on either side of the point, long exponents, and digits far
// behind a halfway point that decide the rounding.
TEST(NumberScan, LongTextsInPiecesReadAsWhole) {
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
    ExpectSame(s, rng);
  }
}

// What long texts mean: leading zeros and blanks do not count, digits far
// behind a halfway point decide the rounding, and numbers beyond the range
// of a double are 0 (a zero of their sign when too small).
TEST(NumberScan, LongTextsGiveTheirNumbers) {
  const std::u16string half = u"1.00000000000000011102230246251565404236316680908203125";
  const std::u16string zeros = Repeat(u"0", 5000);
  const std::u16string ones = Repeat(u"1", 5000);
  struct Case {
    std::u16string text;
    int32_t whole;
    double decimal;
  };
  const Case cases[] = {
      {Repeat(u" ", 10000) + u"120", 120, 120.0},
      {u"+" + zeros + u"123", 123, 123.0},
      {u"-" + zeros + u"2147483648", INT32_MIN, -2147483648.0},
      {u"-" + zeros + u"2147483649", 0, -2147483649.0},
      {u"$" + zeros + u"FFFFFFFF", -1, 0.0},
      {u"0x" + zeros + u"100000000", 0, 0.0},
      {zeros + u"x12", 0, 0.0},
      {u"1e" + zeros + u"5", 0, 1e5},
      {u"1e-" + zeros + u"5", 0, 1e-5},
      {u"-0." + zeros + u"15e5003", 0, -150.0},
      {u"0." + zeros + u"1", 0, 0.0},
      {u"-0." + zeros + u"1", 0, -0.0},
      {ones + u"e-5400", 0, 0.0},
      {ones, 0, 0.0},
      {u"-" + zeros + u"." + zeros + u"e999999999999", 0, -0.0},
      {half + zeros, 0, 1.0},
      {half + zeros + u"1", 0, std::nextafter(1.0, 2.0)},
      {u"-" + half + zeros + zeros + u"1e0", 0, -std::nextafter(1.0, 2.0)},
  };
  std::mt19937 rng(1);
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.text.begin(), c.text.begin() + std::min<size_t>(c.text.size(), 60)));
    const Fed n = FedInPieces(c.text, rng);
    EXPECT_EQ(n.whole, c.whole);
    EXPECT_EQ(Bits(n.decimal), Bits(c.decimal)) << n.decimal;
  }
}

}  // namespace
