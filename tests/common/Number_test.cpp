/*
 * Pins down the number helpers with tables of text and expected value for integers and doubles,
 * plus distance and colour packing. Writing and reading are also checked against each other: a
 * text from FloatToText must read back through StrToFloatSafe as the same fifteen-digit decimal.
 * Random and half-way values take that path too, with ExactDigits15 as the independent reference.
 * Malformed text is expected to read as 0, so a caller cannot tell it from a real zero. The locale
 * test changes process-wide state and puts the "C" locale back before it judges.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <charconv>
#include <clocale>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "common/MyFunc.h"
#include "tests/support/ExactDigits.h"

namespace {

// The helpers write ASCII only; anything else shows as "?" in messages.
std::string U8(std::u16string_view s) {
  std::string out;
  for (char16_t c : s) out.push_back(c < 0x80 ? static_cast<char>(c) : '?');
  return out;
}

constexpr double kInf = std::numeric_limits<double>::infinity();

struct IntCase {
  std::u16string text;
  int32_t want;
};

TEST(StrToIntSafe, FollowsTheIntegerSyntax) {
  // A hexadecimal value may fill all 32 bits and is then taken as two's complement, so $FFFFFFFF
  // is -1 and $80000000 is INT32_MIN, while the decimal 2147483648 is out of range and gives 0.
  // Blanks may lead but not follow, and a tab is not accepted.
  const std::vector<IntCase> cases = {
      {u"$FFFFFFFF", -1},
      {u"-$10", -16},
      {u"+$10", 16},
      {u"0x1A", 26},
      {u"0X1a", 26},
      {u"x1a", 26},
      {u"X1A", 26},
      {u"$7FFFFFFF", INT32_MAX},
      {u"$80000000", INT32_MIN},
      {u"-$80000000", INT32_MIN},
      {u"-$1", -1},
      {u"$000000001", 1},  // leading zeros do not count against the 32 bits
      {u"$100000000", 0},
      {u"  120", 120},
      {u"  -7", -7},
      {u"+5", 5},
      {u"2147483647", INT32_MAX},
      {u"-2147483648", INT32_MIN},
      {u"2147483648", 0},
      {u"-2147483649", 0},
      {u"99999999999999999999", 0},
      {u"007", 7},
      {u"-007", -7},
      {std::u16string(100, u'0') + u"42", 42},
      {u"120 ", 0},
      {u"\t5", 0},
      {u"- 5", 0},
      {u"1 2", 0},
      {u"+", 0},
      {u"-", 0},
      {u"$", 0},
      {u"x", 0},
      {u"0x", 0},
      {u"-0x", 0},
      {u"$G", 0},
      {u"$1G", 0},
      {u"0x0x1", 0},
      {u"", 0},
      {u"   ", 0},
      {u"1$", 0},
      {u"--1", 0},
      {u"+-1", 0},
      {u"1.0", 0},
      {u"1e3", 0},
      {u"\uFF11\uFF12", 0},  // full-width digits
      {u"\u0661", 0},        // Arabic-Indic digit one
      {std::u16string(u"1\0", 2), 0},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(StrToIntSafe(c.text), c.want) << "text [" << U8(c.text) << "]";
  }
}

TEST(IntToText, WritesPlainDecimalAndReadsBack) {
  const std::vector<std::pair<int32_t, std::string>> cases = {
      {0, "0"},
      {7, "7"},
      {-1, "-1"},
      {1000000, "1000000"},
      {-4096, "-4096"},
      {INT32_MAX, "2147483647"},
      {INT32_MIN, "-2147483648"},
  };
  for (const auto& [v, want] : cases) {
    EXPECT_EQ(U8(IntToText(v)), want);
    // INT32_MIN is the edge here: its magnitude 2147483648 does not fit an int32_t, so reading the
    // digits first and negating later in 32 bits would lose it.
    EXPECT_EQ(StrToIntSafe(IntToText(v)), v);
  }
}

struct FloatCase {
  std::u16string text;
  double want;
};

TEST(StrToFloatSafe, FollowsTheNumberSyntax) {
  // Compared exactly, with no tolerance: a text must give the very double that the compiler makes
  // of the literal beside it.
  const std::vector<FloatCase> cases = {
      {u"1.", 1},
      {u".5", 0.5},
      {u"-.5e1", -5},
      {u" -2.5E+3", -2500},
      {u"   12.25", 12.25},
      {u"+3", 3},
      {u"1e5", 1e5},
      {u"1E-2", 0.01},
      {u"007.50", 7.5},
      {u"-0.1", -0.1},
      {u"123456789012345678901234567890", 1.2345678901234568e29},
      {u"0." + std::u16string(100, u'0') + u"1", 1e-101},
      {u"1e0000000000000000000000005", 1e5},
      {u"2e-320", 2e-320},  // subnormal
      {u"1,5", 0},
      {u".", 0},
      {u"-.", 0},
      {u"1e", 0},
      {u"1e+", 0},
      {u"1.5e-", 0},
      {u"e5", 0},
      {u".e5", 0},
      {u"1.2.3", 0},
      {u"1e2.5", 0},
      {u"1e5 ", 0},
      {u"1 ", 0},
      {u"\t1", 0},
      {u"- 1", 0},
      {u"--1", 0},
      {u"+", 0},
      {u"", 0},
      {u"abc", 0},
      {u"0x10", 0},
      {u"inf", 0},
      {u"-infinity", 0},
      {u"nan", 0},
      {u"1d5", 0},
      {u"\uFF11", 0},
      // Out of range: too large is no usable number; too small is the nearest double.
      {u"1e400", 0},
      {u"-1e400", 0},
      {u"1e99999999999999999999", 0},
      {u"1e-400", 0},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(StrToFloatSafe(c.text), c.want) << "text [" << U8(c.text) << "]";
  }
  // -0.0 equals 0 in the table's comparison, so the sign kept by an underflow to zero is checked
  // apart.
  EXPECT_TRUE(std::signbit(StrToFloatSafe(u"-1e-400")));
}

struct FormatCase {
  double v;
  std::string want;
};

TEST(FloatToText, WritesFifteenDigitsInGeneralForm) {
  // Plain notation ends where a sixteenth integer digit would be needed: 999999999999999 stays
  // plain, 1e15 becomes 1E15. On the small side 0.0001 is plain and 0.00001 is 1E-5. The exponent
  // has no plus sign or padding, and trailing zeros are dropped.
  const std::vector<FormatCase> cases = {
      {0.1 + 0.2, "0.3"},
      {100, "100"},
      {12.5, "12.5"},
      {-2.5, "-2.5"},
      {0.001, "0.001"},
      {0.0001, "0.0001"},
      {0.00001, "1E-5"},
      {-0.000012345, "-1.2345E-5"},
      {123456789012345, "123456789012345"},
      {999999999999999, "999999999999999"},
      {1e15, "1E15"},
      {1e16, "1E16"},
      {1234567890123456, "1.23456789012346E15"},
      {1e100, "1E100"},
      {1.5e-300, "1.5E-300"},
      {5e-324, "4.94065645841247E-324"},
      {1.7976931348623157e308, "1.79769313486232E308"},
      {0.0, "0"},
      {-0.0, "0"},
      {kInf, "INF"},
      {-kInf, "-INF"},
      {std::numeric_limits<double>::quiet_NaN(), "NAN"},
      {1.0 / 3, "0.333333333333333"},
      {2.0 / 3, "0.666666666666667"},
      {0.9999999999999999, "1"},  // rounding carries into a new digit
      {9999999999999998, "1E16"},
      // Exact half-way values go away from zero.
      {100000000000000.5, "100000000000001"},
      {-100000000000000.5, "-100000000000001"},
      {100000000000001.5, "100000000000002"},
      {10000000000000.25, "10000000000000.3"},
      {1000000000000.125, "1000000000000.13"},
      {1000000000000005, "1.00000000000001E15"},
      {999999999999999.5, "1E15"},
      // Next to a half-way value the plain nearest decimal wins.
      {std::nextafter(100000000000000.5, 0.0), "100000000000000"},
      {std::nextafter(10000000000000.25, 0.0), "10000000000000.2"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(U8(FloatToText(c.v)), c.want) << "value " << c.v;
  }
}

// The 15-digit decimal by a different route.
std::string ReferenceDecimal(double v) {
  const auto [digits, x] = testnumbers::ExactDigits15(v);
  return std::string(v < 0 ? "-" : "") + digits[0] + "." + digits.substr(1) + "e" +
         std::to_string(x);
}

double Parse(const std::string& s) {
  // Stays 0 when from_chars finds no number or one out of range, as the result code is not looked
  // at.
  double d = 0;
  std::from_chars(s.data(), s.data() + s.size(), d);
  return d;
}

TEST(FloatToText, AgreesWithExactRoundingOnManyValues) {
  // The fixed seed makes a failing value come back on the next run.
  std::mt19937_64 rng(274);
  std::vector<double> values;
  for (int i = 0; i < 20000; ++i) {
    // Random bit patterns spread over all exponents, where a uniform range would yield hardly any
    // small values.
    const double d = std::bit_cast<double>(rng());
    if (std::isfinite(d) && d != 0) values.push_back(d);
  }
  std::uniform_real_distribution<double> coord(-1e6, 1e6);
  for (int i = 0; i < 5000; ++i) values.push_back(coord(rng));
  // Half-way values: 16 significant digits ending in 5, exactly m / 2^p with
  // m * 5^p that 16-digit integer; p == 0 are the odd integers ending in 5.
  for (int p = 0; p <= 22; ++p) {
    // For p = 1, pow5 is 5 and m starts at 200000000000000; the odd m = 200000000000001 gives m *
    // 5 = 1000000000000005 and h = m / 2 = 100000000000000.5, a tie at the fifteenth digit. At p =
    // 22 the range is down to 1 to 3, and at 23 it would be empty.
    const double pow5 = std::pow(5.0, p);
    const auto lo = static_cast<uint64_t>(std::ceil(1e15 / pow5));
    const auto hi = std::min(static_cast<uint64_t>(9e15 / pow5), uint64_t{1} << 53);
    for (int i = 0; i < 200; ++i) {
      uint64_t m = lo + rng() % (hi - lo + 1);
      if (p == 0) m = m / 10 * 10 + 5;
      // For p above 0 an even m would give an integer ending in 0, which is no tie. Setting the
      // bit can push m past hi, hence the check below.
      m |= 1;
      if (m > hi) continue;
      const double h = std::ldexp(static_cast<double>(m), -p);
      values.insert(values.end(), {h, -h, std::nextafter(h, 0.0), std::nextafter(h, kInf)});
    }
  }
  for (double v : values) {
    const std::string got = U8(FloatToText(v));
    const std::string want = ReferenceDecimal(v);
    // Distinct 15-digit decimals are distinct doubles, so comparing the
    // parsed values compares the decimals.
    EXPECT_EQ(Parse(got), Parse(want)) << "value " << want << " written as " << got;
    // The expected value is not v itself: 0.1 + 0.2 is written as 0.3 and reads back as 0.3.
    EXPECT_EQ(StrToFloatSafe(FloatToText(v)), Parse(want)) << got;
  }
}

TEST(Numbers, IgnoreTheLocaleDecimalSeparator) {
  const char* names[] = {"de_DE.UTF-8", "de_DE.utf8", "fr_FR.UTF-8", "de-DE",
                         "German_Germany.1252"};
  const char* chosen = nullptr;
  for (const char* n : names) {
    if (std::setlocale(LC_ALL, n) != nullptr && *std::localeconv()->decimal_point == ',') {
      chosen = n;
      break;
    }
  }
  if (chosen == nullptr) {
    std::setlocale(LC_ALL, "C");
    GTEST_SKIP() << "no locale with a decimal comma on this system";
  }
  // Results are taken first and judged after the locale is back to "C", because setlocale acts on
  // the whole process.
  const std::string text = U8(FloatToText(1234.5));
  const double read = StrToFloatSafe(u"1234.5");
  const double comma = StrToFloatSafe(u"1234,5");
  std::setlocale(LC_ALL, "C");
  EXPECT_EQ(text, "1234.5") << chosen;
  EXPECT_EQ(read, 1234.5) << chosen;
  EXPECT_EQ(comma, 0) << chosen;
}

TEST(PointDist, IsTheEuclideanDistance) {
  struct Case {
    double x1, y1, x2, y2, want;
  };
  const Case cases[] = {
      {0, 0, 3, 4, 5}, {3, 4, 0, 0, 5},    {-1, -2, 2, 2, 5},
      {7, 7, 7, 7, 0}, {0, 0, -12, 0, 12}, {1e-200, 0, 0, 0, 1e-200},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(PointDist(c.x1, c.y1, c.x2, c.y2), c.want)
        << c.x1 << "," << c.y1 << " - " << c.x2 << "," << c.y2;
  }
  // A double's max_exponent is 1024, so the branch is compiled in only where long double reaches
  // further.
  if constexpr (std::numeric_limits<long double>::max_exponent > 1024) {
    // The squares exceed the double range but not the extended one.
    EXPECT_DOUBLE_EQ(PointDist(0, 0, 3e200, 4e200), 5e200);
    EXPECT_DOUBLE_EQ(PointDist(0, 0, 3e-200, 4e-200), 5e-200);
  }
}

TEST(MakeRGB, PacksWithoutLimitingTheParts) {
  struct Case {
    int32_t r, g, b, want;
  };
  // Parts are added as r + g * 256 + b * 65536 modulo 2^32 without masking: -1 in all three gives
  // -1 - 256 - 65536 = -65793, and INT32_MAX plus 256 wraps to INT32_MIN + 255.
  const Case cases[] = {
      {0, 0, 0, 0},
      {1, 2, 3, 1 + 2 * 256 + 3 * 65536},
      {255, 255, 255, 0xFFFFFF},
      {256, 0, 0, 256},
      {0, 256, 0, 65536},
      {0, 0, 256, 16777216},
      {-1, 0, 0, -1},
      {-1, -1, -1, -65793},
      {0, 0, 32768, INT32_MIN},  // wraps at 32 bits
      {0, 0, 65536, 0},
      {INT32_MAX, 1, 0, INT32_MIN + 255},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(MakeRGB(c.r, c.g, c.b), c.want) << c.r << "," << c.g << "," << c.b;
  }
}

}  // namespace
