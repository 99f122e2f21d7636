// Number texts of the exchange file. Nothing here reads the locale: the
// file is written on one machine and read on another, always with ".". The
// number syntaxes are read by common/NumberScan.cpp.
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <string>
#include <string_view>

#include "common/MyFunc.h"
#include "common/NumberText.h"

namespace {

std::u16string Widen(const char* first, const char* last) {
  return std::u16string(first, last);  // ASCII only
}

// Every power of ten up to 10^22 is a double.
constexpr double kPow10[23] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                               1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                               1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};

}  // namespace

size_t IntToChars(int32_t v, char* out) {
  return static_cast<size_t>(std::to_chars(out, out + kNumberTextMax, v).ptr - out);
}

std::u16string IntToText(int32_t v) {
  char buf[kNumberTextMax];
  return Widen(buf, buf + IntToChars(v, buf));
}

namespace {

constexpr int kDigits = 15;

// True when |v| equals N x 10^q exactly, N the 16-digit integer whose last
// digit is the 5 of a would-be tie.
bool IsExactTie(double v, uint64_t n, int q) {
  const uint64_t bits = std::bit_cast<uint64_t>(v) & ~(uint64_t{1} << 63);
  const int biased = static_cast<int>(bits >> 52);
  uint64_t m = bits & ((uint64_t{1} << 52) - 1);
  int e = -1074;
  if (biased != 0) {
    m |= uint64_t{1} << 52;
    e = biased - 1075;
  }
  if (m == 0) return false;
  const int tz = std::countr_zero(m);
  m >>= tz;
  e += tz;
  // N is odd, so both sides are an odd number times 2^e resp. 2^q.
  if (e != q) return false;
  const int p = q < 0 ? -q : q;
  if (p > 26) return false;
  uint64_t pow5 = 1;
  for (int k = 0; k < p; ++k) pow5 *= 5;
  if (q >= 0) return m % pow5 == 0 && m / pow5 == n;
  return n % pow5 == 0 && n / pow5 == m;
}

// Parses "d.ddd...e[+-]xx" as written by std::to_chars(scientific).
int ExponentOf(const char* first, const char* last) {
  const char* p = first;
  while (p != last && *p != 'e') ++p;
  if (p != last) ++p;
  const bool negative = p != last && *p == '-';
  if (p != last && (*p == '+' || *p == '-')) ++p;
  int x = 0;
  for (; p != last; ++p) x = x * 10 + (*p - '0');
  return negative ? -x : x;
}

}  // namespace

namespace {

// The 15-digit rounding of |v| (finite, not zero) as digits d1...d15 and the
// exponent x of d1.d2... x 10^x, by the exact route: to_chars rounds to even
// where this format rounds away from zero, so a 16th digit of 5 needs a look
// at the exact value.
void RoundedDigits(double a, char (&digits)[kDigits], int& x) {
  char buf[40];
  auto r16 = std::to_chars(buf, buf + sizeof buf, a, std::chars_format::scientific, kDigits);
  const char* sixteenth = buf + kDigits + 1;  // "d." then 15 more digits
  x = ExponentOf(buf, r16.ptr);
  if (*sixteenth != '5') {
    // A rounded 16th digit other than 5 decides the 15-digit rounding alone.
    digits[0] = buf[0];
    std::memcpy(digits + 1, buf + 2, kDigits - 1);
    if (*sixteenth > '5') {
      int k = kDigits - 1;
      while (k >= 0 && digits[k] == '9') digits[k--] = '0';
      if (k < 0) {
        digits[0] = '1';
        ++x;
      } else {
        ++digits[k];
      }
    }
    return;
  }
  uint64_t n = static_cast<uint64_t>(buf[0] - '0');
  for (int k = 2; k < kDigits + 2; ++k) n = n * 10 + static_cast<uint64_t>(buf[k] - '0');
  if (IsExactTie(a, n, x - kDigits)) {
    // Half-way: away from zero, where to_chars would go to the even digit.
    n = n / 10 + 1;
    if (n == 1'000'000'000'000'000) {
      n /= 10;
      ++x;
    }
    for (int k = kDigits - 1; k >= 0; --k) {
      digits[k] = static_cast<char>('0' + n % 10);
      n /= 10;
    }
    return;
  }
  auto r15 = std::to_chars(buf, buf + sizeof buf, a, std::chars_format::scientific, kDigits - 1);
  x = ExponentOf(buf, r15.ptr);
  digits[0] = buf[0];
  std::memcpy(digits + 1, buf + 2, kDigits - 1);
}

// The shortest decimal that reads back as |v|, when it has at most 15
// digits. For a normal double it then is the 15-digit rounding itself: it
// lies within half a unit of the double's last place of the value, far less
// than half a step of the 15-digit grid it sits on. Subnormals have too few
// bits for that and take the exact route.
bool ShortestDigits(double a, char (&digits)[kDigits], int& n, int& x) {
  if (a < std::numeric_limits<double>::min()) return false;
  char buf[40];
  const auto r = std::to_chars(buf, buf + sizeof buf, a, std::chars_format::scientific);
  const char* p = buf;
  digits[0] = *p++;
  n = 1;
  if (*p == '.') {
    ++p;
    while (*p != 'e') {
      if (n == kDigits) return false;
      digits[n++] = *p++;
    }
  }
  x = ExponentOf(p, r.ptr);
  return true;
}

// A value with a short exact decimal form, m / 10^k with at most nine
// decimals and at most 15 digits in m, as most drawing coordinates are: its
// digits come from the integer m, without the general conversion. Such a
// decimal reads back as the value, so it is the 15-digit rounding (as for
// ShortestDigits). m is found by one rounding of a * 10^k, near enough to
// the integer that it is the only candidate; the division checks it.
bool ShortDecimalDigits(double a, char (&digits)[kDigits], int& n, int& x) {
  if (!(a >= 1e-3 && a < 1e15)) return false;
  int k = 9;
  while (k > 0 && a * kPow10[k] >= 1e15) --k;
  // NOLINTNEXTLINE(bugprone-incorrect-roundings): only a candidate, which the division checks
  const auto m = static_cast<uint64_t>(a * kPow10[k] + 0.5);
  if (m >= 1'000'000'000'000'000u || static_cast<double>(m) / kPow10[k] != a) return false;
  char buf[24];
  const auto r = std::to_chars(buf, buf + sizeof buf, m);
  const int len = static_cast<int>(r.ptr - buf);
  n = len;
  std::memcpy(digits, buf, static_cast<size_t>(len));
  x = len - 1 - k;
  return true;
}

}  // namespace

size_t FloatToChars(double v, char* out) {
  char* o = out;
  if (std::isnan(v)) {
    std::memcpy(o, "NAN", 3);  // NOLINT(bugprone-not-null-terminated-result): counted, no C string
    return 3;
  }
  if (std::signbit(v) && v != 0) *o++ = '-';
  if (std::isinf(v)) {
    std::memcpy(o, "INF", 3);  // NOLINT(bugprone-not-null-terminated-result): counted, no C string
    return static_cast<size_t>(o + 3 - out);
  }
  if (v == 0) {
    *o++ = '0';
    return static_cast<size_t>(o - out);
  }
  const double a = std::fabs(v);

  // digits[0..n) and the exponent x of d1.d2... x 10^x.
  char digits[kDigits];
  int n = 0;
  int x = 0;
  if (!ShortDecimalDigits(a, digits, n, x) && !ShortestDigits(a, digits, n, x)) {
    RoundedDigits(a, digits, x);
    n = kDigits;
  }
  while (n > 1 && digits[n - 1] == '0') --n;
  const int E = x + 1;  // value = 0.d1d2...dn x 10^E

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
  } else {
    *o++ = digits[0];
    if (n > 1) {
      *o++ = '.';
      for (int k = 1; k < n; ++k) *o++ = digits[k];
    }
    *o++ = 'E';
    o = std::to_chars(o, out + kNumberTextMax, x).ptr;
  }
  return static_cast<size_t>(o - out);
}

std::u16string FloatToText(double v) {
  char buf[kNumberTextMax];
  return Widen(buf, buf + FloatToChars(v, buf));
}

double PointDist(double x1, double y1, double x2, double y2) {
  const long double dx = static_cast<long double>(x2) - x1;
  const long double dy = static_cast<long double>(y2) - y1;
  return static_cast<double>(std::sqrt(dx * dx + dy * dy));
}

int32_t MakeRGB(int32_t r, int32_t g, int32_t b) {
  // Parts beyond 0..255 are allowed; the sum wraps at 32 bits instead of overflowing.
  const uint32_t packed = static_cast<uint32_t>(r) + 256u * static_cast<uint32_t>(g) +
                          65536u * static_cast<uint32_t>(b);
  return static_cast<int32_t>(packed);
}
