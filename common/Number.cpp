// Number conversions of the exchange file. Nothing here reads the locale: the
// file is written on one machine and read on another, always with ".".
#include <array>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <string>
#include <string_view>
#include <system_error>

#include "common/MyFunc.h"
#include "common/NumberText.h"

namespace {

bool IsDigit(char16_t c) {
  return c >= u'0' && c <= u'9';
}

bool IsHexDigit(char16_t c) {
  return IsDigit(c) || (c >= u'a' && c <= u'f') || (c >= u'A' && c <= u'F');
}

// ASCII copy of an already validated range, for std::from_chars. Short texts
// stay on the stack; the reader converts every coordinate through here.
class NarrowText {
 public:
  NarrowText(const char* prefix, std::u16string_view s) {
    const size_t plen = std::strlen(prefix);
    const size_t n = plen + s.size();
    if (n > small_.size()) {
      large_.resize(n);
      data_ = large_.data();
    } else {
      data_ = small_.data();
    }
    std::memcpy(data_, prefix, plen);
    for (size_t i = 0; i < s.size(); ++i) data_[plen + i] = static_cast<char>(s[i]);
    size_ = n;
  }
  NarrowText(const NarrowText&) = delete;
  NarrowText& operator=(const NarrowText&) = delete;

  const char* begin() const { return data_; }
  const char* end() const { return data_ + size_; }

 private:
  std::array<char, 64> small_{};
  std::string large_;
  char* data_ = nullptr;
  size_t size_ = 0;
};

size_t SkipSpaces(std::u16string_view s) {
  size_t i = 0;
  while (i < s.size() && s[i] == u' ') ++i;
  return i;
}

template <typename T>
bool FromChars(const NarrowText& t, T& value, int base = 10) {
  auto [ptr, ec] = std::from_chars(t.begin(), t.end(), value, base);
  return ec == std::errc{} && ptr == t.end();
}

std::u16string Widen(const char* first, const char* last) {
  return std::u16string(first, last);  // ASCII only
}

// Up to 2^53 every integer is a double, and so is every power of ten up to
// 10^22.
constexpr int kExactDigits = 16;
constexpr uint64_t kExactMantissa = uint64_t{1} << 53;
constexpr int kExactPower = 22;
constexpr double kPow10[kExactPower + 1] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                            1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                            1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};

}  // namespace

int32_t StrToIntSafe(std::u16string_view s) {
  size_t i = SkipSpaces(s);
  bool negative = false;
  if (i < s.size() && (s[i] == u'+' || s[i] == u'-')) {
    negative = s[i] == u'-';
    ++i;
  }
  const std::u16string_view rest = s.substr(i);
  if (rest.empty()) return 0;

  size_t prefix = 0;
  if (rest[0] == u'$' || rest[0] == u'x' || rest[0] == u'X') {
    prefix = 1;
  } else if (rest.size() >= 2 && rest[0] == u'0' && (rest[1] == u'x' || rest[1] == u'X')) {
    prefix = 2;
  }

  if (prefix > 0) {
    const std::u16string_view digits = rest.substr(prefix);
    if (digits.empty()) return 0;
    for (char16_t c : digits)
      if (!IsHexDigit(c)) return 0;
    uint32_t bits = 0;
    if (!FromChars(NarrowText("", digits), bits, 16)) return 0;  // beyond 32 bits
    // Any 32-bit pattern is allowed, so negate without signed overflow.
    return static_cast<int32_t>(negative ? 0u - bits : bits);
  }

  // Leading zeros do not count; eleven significant digits are out of range.
  int64_t value = 0;
  int significant = 0;
  for (char16_t c : rest) {
    if (!IsDigit(c)) return 0;
    if (significant > 0 || c != u'0') {
      if (++significant > 10) return 0;
      value = value * 10 + (c - u'0');
    }
  }
  if (negative) value = -value;
  if (value < INT32_MIN || value > INT32_MAX) return 0;
  return static_cast<int32_t>(value);
}

size_t IntToChars(int32_t v, char* out) {
  return static_cast<size_t>(std::to_chars(out, out + kNumberTextMax, v).ptr - out);
}

std::u16string IntToText(int32_t v) {
  char buf[kNumberTextMax];
  return Widen(buf, buf + IntToChars(v, buf));
}

namespace {

// The plain decimals that make nearly every number of an exchange file: an
// optional sign, at most 15 digits with an optional point among them, nothing
// else. Gives false for anything else, which then takes the full route.
bool PlainDecimal(std::u16string_view s, double& value) {
  const char16_t* p = s.data();
  const char16_t* const e = p + s.size();
  bool negative = false;
  if (p != e && (*p == u'-' || *p == u'+')) negative = *p++ == u'-';
  uint64_t m = 0;
  int digits = 0;
  while (p != e && static_cast<char16_t>(*p - u'0') <= 9) {
    m = m * 10 + (*p++ - u'0');
    ++digits;
  }
  int fraction = 0;
  if (p != e && *p == u'.') {
    ++p;
    while (p != e && static_cast<char16_t>(*p - u'0') <= 9) {
      m = m * 10 + (*p++ - u'0');
      ++fraction;
    }
  }
  digits += fraction;
  if (p != e || digits == 0 || digits > 15) return false;
  value = static_cast<double>(m) / kPow10[fraction];
  if (negative) value = -value;
  return true;
}

}  // namespace

double StrToFloatSafe(std::u16string_view s) {
  if (double v; PlainDecimal(s, v)) return v;
  size_t i = SkipSpaces(s);
  bool negative = false;
  if (i < s.size() && (s[i] == u'+' || s[i] == u'-')) {
    negative = s[i] == u'-';
    ++i;
  }
  const size_t start = i;

  // Decimal position of the leading digit, to tell an underflow from an
  // overflow when the value is out of range.
  int64_t magnitude = 0;
  bool seenNonZero = false;
  size_t mantissaDigits = 0;
  // The digits as an integer while they fit, and how many of them follow the
  // point, for the exact short cut below.
  uint64_t m = 0;
  int significant = 0;
  int64_t fraction = 0;
  while (i < s.size() && IsDigit(s[i])) {
    if (s[i] != u'0') seenNonZero = true;
    if (seenNonZero) {
      ++magnitude;
      ++significant;
      if (significant <= kExactDigits) m = m * 10 + (s[i] - u'0');
    }
    ++mantissaDigits;
    ++i;
  }
  if (i < s.size() && s[i] == u'.') {
    ++i;
    while (i < s.size() && IsDigit(s[i])) {
      if (!seenNonZero) {
        if (s[i] != u'0')
          seenNonZero = true;
        else
          --magnitude;
      }
      if (seenNonZero) {
        ++significant;
        if (significant <= kExactDigits) m = m * 10 + (s[i] - u'0');
      }
      ++fraction;
      ++mantissaDigits;
      ++i;
    }
  }
  if (mantissaDigits == 0) return 0;

  int64_t exponent = 0;
  bool expNegative = false;
  if (i < s.size() && (s[i] == u'e' || s[i] == u'E')) {
    ++i;
    if (i < s.size() && (s[i] == u'+' || s[i] == u'-')) {
      expNegative = s[i] == u'-';
      ++i;
    }
    size_t expDigits = 0;
    while (i < s.size() && IsDigit(s[i])) {
      if (exponent < 1'000'000'000) exponent = exponent * 10 + (s[i] - u'0');
      ++expDigits;
      ++i;
    }
    if (expDigits == 0) return 0;
  }
  if (i != s.size()) return 0;

  // Both the digits and the power of ten are exact doubles, so one
  // multiplication or division rounds correctly, as from_chars would.
  if (significant <= kExactDigits && m <= kExactMantissa) {
    const int64_t e10 = (expNegative ? -exponent : exponent) - fraction;
    if (e10 >= -kExactPower && e10 <= kExactPower) {
      double value = static_cast<double>(m);
      if (e10 >= 0)
        value *= kPow10[e10];
      else
        value /= kPow10[-e10];
      return negative ? -value : value;
    }
  }

  double value = 0;
  const NarrowText text(negative ? "-" : "", s.substr(start));
  auto [ptr, ec] = std::from_chars(text.begin(), text.end(), value);
  if (ec == std::errc::result_out_of_range) {
    // Too small: the nearest double is a zero. Too large: no usable number,
    // like any other unreadable text.
    const int64_t e10 = magnitude + (expNegative ? -exponent : exponent);
    if (e10 < 0) return negative ? -0.0 : 0.0;
    return 0;
  }
  if (ec != std::errc{} || ptr != text.end()) return 0;
  return value;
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
