// The number syntaxes, read one character at a time. Nothing here reads the
// locale: the exchange file is written on one machine and read on another,
// always with ".".
#include "common/NumberScan.h"

#include <array>
#include <bit>
#include <charconv>
#include <cstdint>
#include <cstring>
#include <string_view>
#include <system_error>

#include "common/MyFunc.h"
#include "platform/Utf16.h"

namespace {

// Eleven significant decimal or nine hexadecimal digits are out of range.
constexpr int64_t kDecimalDigits = 10;
constexpr int64_t kHexDigits = 8;
// An exponent stops growing here: far beyond any double, and no overflow.
constexpr int64_t kExponentCap = 1'000'000'000;

// Up to 2^53 every integer is a double, and so is every power of ten up to
// 10^22.
constexpr std::size_t kExactDigits = 16;
constexpr uint64_t kExactMantissa = uint64_t{1} << 53;
constexpr int64_t kExactPower = 22;
constexpr double kPow10[kExactPower + 1] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                            1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                            1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};

bool IsDigit(char16_t c) {
  return c >= u'0' && c <= u'9';
}

int HexValue(char16_t c) {
  if (IsDigit(c)) return c - u'0';
  if (c >= u'a' && c <= u'f') return c - u'a' + 10;
  if (c >= u'A' && c <= u'F') return c - u'A' + 10;
  return -1;
}

}  // namespace

void IntScan::Append(std::u16string_view piece) {
  for (const char16_t c : piece) {
    switch (state_) {
      case State::Blanks:
        if (c == u' ') continue;
        if (c == u'+' || c == u'-') {
          negative_ = c == u'-';
          state_ = State::Signed;
          continue;
        }
        [[fallthrough]];
      case State::Signed:
        if (c == u'$' || c == u'x' || c == u'X') {
          state_ = State::Hex;
        } else if (c == u'0') {
          state_ = State::Zero;
        } else if (IsDigit(c)) {
          state_ = State::Dec;
          ++digits_;
          value_ = static_cast<uint64_t>(c - u'0');
        } else {
          state_ = State::Bad;
        }
        continue;
      case State::Zero:
        // "0x" is a prefix; any other digit makes the 0 a leading zero.
        if (c == u'x' || c == u'X') {
          state_ = State::Hex;
          continue;
        }
        state_ = State::Dec;
        [[fallthrough]];
      case State::Dec:
        if (!IsDigit(c)) {
          state_ = State::Bad;
        } else if (digits_ > 0 || c != u'0') {
          if (++digits_ <= kDecimalDigits) value_ = value_ * 10 + static_cast<uint64_t>(c - u'0');
        }
        continue;
      case State::Hex: {
        const int v = HexValue(c);
        if (v < 0) {
          state_ = State::Bad;
        } else {
          hexSeen_ = true;
          if ((digits_ > 0 || v != 0) && ++digits_ <= kHexDigits)
            value_ = value_ * 16 + static_cast<uint64_t>(v);
        }
        continue;
      }
      case State::Bad:
        return;  // nothing that follows mends it
    }
  }
}

int32_t IntScan::Value() const {
  switch (state_) {
    case State::Hex: {
      if (!hexSeen_ || digits_ > kHexDigits) return 0;
      // Any 32-bit pattern is allowed, so negate without signed overflow.
      const auto bits = static_cast<uint32_t>(value_);
      return static_cast<int32_t>(negative_ ? 0u - bits : bits);
    }
    case State::Dec: {
      if (digits_ > kDecimalDigits) return 0;
      const int64_t v = negative_ ? -static_cast<int64_t>(value_) : static_cast<int64_t>(value_);
      return v < INT32_MIN || v > INT32_MAX ? 0 : static_cast<int32_t>(v);
    }
    default:
      return 0;  // nothing, blanks, a sign or a "0" alone, or no integer
  }
}

// The states come in the order of the syntax, so one pass over a piece
// goes through them top to bottom and stops where the piece ends. The
// digits' state is kept in locals while it runs: the stores into digits_
// would otherwise make the compiler reload the members after each digit.
void FloatScan::Append(std::u16string_view piece) {
  const char16_t* p = piece.data();
  const char16_t* const end = p + piece.size();
  if (state_ == State::Blanks) {
    while (p != end && *p == u' ') ++p;
    if (p == end) return;
    state_ = State::Whole;
    if (*p == u'+' || *p == u'-') negative_ = *p++ == u'-';
  }
  if (state_ == State::Whole || state_ == State::Fraction) {
    bool nonZero = nonZero_;
    int64_t magnitude = magnitude_;
    uint64_t head = head_;
    std::size_t count = count_;
    while (p != end) {
      const bool whole = state_ == State::Whole;
      const char16_t* const first = p;
      // Leading zeros move the decimal position behind the point only.
      if (!nonZero) {
        while (p != end && *p == u'0') ++p;
        if (!whole) magnitude -= p - first;
        nonZero = p != end && IsDigit(*p);
      }
      const std::size_t before = count;
      // The first digits live in `head` alone until they are too many.
      for (; count < kExactDigits && p != end && IsDigit(*p); ++p, ++count)
        head = head * 10 + static_cast<uint64_t>(*p - u'0');
      for (; p != end && IsDigit(*p); ++p, ++count) {
        if (count == kExactDigits) std::to_chars(digits_.data(), digits_.data() + kDigits, head);
        if (count < kDigits) {
          digits_[count] = static_cast<char>(*p);
        } else if (*p != u'0') {
          sticky_ = true;
        }
      }
      if (whole) magnitude += static_cast<int64_t>(count - before);
      mantissa_ = mantissa_ || p != first;
      if (p == end) break;
      if (*p == u'.' && whole) {
        state_ = State::Fraction;
        ++p;
        continue;
      }
      state_ = (*p == u'e' || *p == u'E') && mantissa_ ? State::E : State::Bad;
      ++p;
      break;
    }
    nonZero_ = nonZero;
    magnitude_ = magnitude;
    head_ = head;
    count_ = count;
    if (p == end) return;
  }
  if (state_ == State::E) {
    if (p == end) return;
    state_ = State::ESigned;
    if (*p == u'+' || *p == u'-') expNegative_ = *p++ == u'-';
  }
  if (state_ == State::ESigned || state_ == State::Exponent) {
    for (; p != end && IsDigit(*p); ++p) {
      state_ = State::Exponent;
      if (exponent_ < kExponentCap) exponent_ = exponent_ * 10 + (*p - u'0');
    }
    if (p != end) state_ = State::Bad;
  }
}

double FloatScan::Value() const {
  const bool complete =
      state_ == State::Whole || state_ == State::Fraction || state_ == State::Exponent;
  if (!complete || !mantissa_) return 0;
  const double zero = negative_ ? -0.0 : 0.0;
  if (!nonZero_) return zero;
  // The decimal position of the leading digit.
  const int64_t e10 = magnitude_ + (expNegative_ ? -exponent_ : exponent_);

  // Both the digits and the power of ten are exact doubles, so one
  // multiplication or division rounds correctly, as from_chars would.
  if (count_ <= kExactDigits && head_ <= kExactMantissa) {
    const int64_t p = e10 - static_cast<int64_t>(count_);
    if (p >= -kExactPower && p <= kExactPower) {
      double value = static_cast<double>(head_);
      if (p >= 0)
        value *= kPow10[p];
      else
        value /= kPow10[-p];
      return negative_ ? -value : value;
    }
  }

  // The same number in a few characters: 0.DIGITS (with one more digit for
  // those left out) times ten to the power of the decimal position.
  std::array<char, kDigits + 32> text;
  char* out = text.data();
  char* const last = text.data() + text.size();
  if (negative_) *out++ = '-';
  *out++ = '0';
  *out++ = '.';
  if (count_ <= kExactDigits) {
    out = std::to_chars(out, last, head_).ptr;
  } else {
    const std::size_t kept = count_ < kDigits ? count_ : kDigits;
    for (std::size_t i = 0; i < kept; ++i) *out++ = digits_[i];
  }
  if (sticky_) *out++ = '1';
  *out++ = 'e';
  out = std::to_chars(out, last, e10).ptr;
  double value = 0;
  const auto [ptr, ec] = std::from_chars(text.data(), out, value);
  // Too small: the nearest double is a zero. Too large: no usable number,
  // like any other unreadable text.
  if (ec == std::errc::result_out_of_range) return e10 < 0 ? zero : 0;
  if (ec != std::errc{} || ptr != out) return 0;
  return value;
}

int32_t StrToIntSafe(std::u16string_view s) {
  IntScan scan;
  scan.Append(s);
  return scan.Value();
}

namespace {

using platform::utf16::Unit;

// The exact integer `head` (at most 2^53) over 10^fraction (fraction at
// most 22), signed: one correctly rounded division.
double ExactDecimal(uint64_t head, std::size_t fraction, bool negative) {
  if (head == 0) return negative ? -0.0 : 0.0;
  double v = static_cast<double>(head);
  if (fraction > 0) v /= kPow10[fraction];
  return negative ? -v : v;
}

// Nearly every number of an exchange file is a plain decimal ("12.5",
// "-0.25") with few digits: read those in one pass, with the very
// arithmetic FloatScan::Value uses for them (the digits as an exact
// integer, then one multiplication or division by an exact power of ten),
// so both give the same double. Anything else goes through the scanner.
template <class Char>
bool PlainDecimal(std::basic_string_view<Char> s, double& value) {
  const Char* p = s.data();
  const Char* const end = p + s.size();
  bool negative = false;
  if (p != end && (Unit(*p) == u'+' || Unit(*p) == u'-')) negative = Unit(*p++) == u'-';
  uint64_t head = 0;
  std::size_t significant = 0, fraction = 0;
  bool digit = false, point = false;
  for (; p != end; ++p) {
    const char16_t c = Unit(*p);
    if (IsDigit(c)) {
      digit = true;
      if (head != 0 || c != u'0') ++significant;
      if (significant > kExactDigits) return false;
      head = head * 10 + static_cast<uint64_t>(c - u'0');
      if (point) ++fraction;
    } else if (c == u'.' && !point) {
      point = true;
    } else {
      return false;
    }
  }
  if (!digit || head > kExactMantissa || fraction > static_cast<std::size_t>(kExactPower))
    return false;
  value = ExactDecimal(head, fraction, negative);
  return true;
}

// Eight bytes of ASCII at a time, in lanes of a word, the first byte in the
// lowest lane. A carry or borrow in a lane only ever runs into the lanes
// above it, so bytes past the end of a number never change the lanes of it.
constexpr uint64_t kLaneTops = 0x8080808080808080u;
constexpr uint64_t kLaneZeros = 0x3030303030303030u;

uint64_t Load8(const char* p) {
  uint64_t w;
  std::memcpy(&w, p, sizeof w);
  return w;
}

// The lanes below `n` (0 to 8).
uint64_t LowLanes(std::size_t n) {
  return n >= 8 ? ~uint64_t{0} : (uint64_t{1} << (8 * n)) - 1;
}

// The top bit of each lane that is no digit, the lanes being ASCII.
uint64_t NonDigits(uint64_t w) {
  constexpr uint64_t kHigh = 0xF0F0F0F0F0F0F0F0u;
  const uint64_t t =
      ((w & kHigh) | (((w + 0x0606060606060606u) & kHigh) >> 4)) ^ 0x3333333333333333u;
  return (((t & 0x7F7F7F7F7F7F7F7Fu) + 0x7F7F7F7F7F7F7F7Fu) | t) & kLaneTops;
}

// The number of eight digit values, the most significant in the lowest lane.
uint64_t EightDigits(uint64_t v) {
  v = v * 10 + (v >> 8);
  v = (((v & 0x000000FF000000FFu) * (100 + (uint64_t{1000000} << 32))) +
       (((v >> 16) & 0x000000FF000000FFu) * (1 + (uint64_t{10000} << 32)))) >>
      32;
  return static_cast<uint32_t>(v);
}

// PlainDecimal of ASCII bytes with at most 16 characters behind the sign,
// eight at a time without a branch per digit: the same integer of the
// digits, the same count of them behind the point, and so the same double.
// Sixteen bytes behind `s` must be readable.
bool PlainDecimalPadded(std::string_view s, double& value) {
  if constexpr (std::endian::native != std::endian::little) return false;
  const char* p = s.data();
  std::size_t n = s.size();
  const bool negative = n > 0 && *p == '-';
  if (n > 0 && (*p == '+' || *p == '-')) {
    ++p;
    --n;
  }
  if (n == 0 || n > 16) return false;
  uint64_t lo = Load8(p), hi = Load8(p + 8);
  const uint64_t loLanes = LowLanes(n), hiLanes = LowLanes(n > 8 ? n - 8 : 0);
  if ((((lo & loLanes) | (hi & hiLanes)) & kLaneTops) != 0) return false;
  uint64_t loOther = NonDigits(lo) & loLanes, hiOther = NonDigits(hi) & hiLanes;
  std::size_t digits = n, fraction = 0;
  if ((loOther | hiOther) != 0) {
    // One point and nothing else; its lane is taken out.
    const bool low = loOther != 0;
    const auto at = static_cast<std::size_t>(std::countr_zero(low ? loOther : hiOther) / 8);
    if (low) {
      loOther &= loOther - 1;
    } else {
      hiOther &= hiOther - 1;
    }
    const std::size_t point = low ? at : at + 8;
    if ((loOther | hiOther) != 0 || p[point] != '.') return false;
    digits = n - 1;
    fraction = n - 1 - point;
    const uint64_t keep = LowLanes(at);
    if (low) {
      lo = (lo & keep) | ((lo >> 8) & ~keep) | (hi << 56);
      hi >>= 8;
    } else {
      hi = (hi & keep) | ((hi >> 8) & ~keep);
    }
  }
  if (digits == 0) return false;
  lo -= kLaneZeros;
  hi -= kLaneZeros;
  // The digits moved to the last of sixteen lanes, zeros before them; the
  // lanes behind the digits move out.
  const std::size_t shift = 16 - digits;
  if (shift >= 8) {
    hi = lo << (8 * (shift - 8));
    lo = 0;
  } else if (shift > 0) {
    hi = (hi << (8 * shift)) | (lo >> (64 - 8 * shift));
    lo <<= 8 * shift;
  }
  const uint64_t head = EightDigits(lo) * 100'000'000 + EightDigits(hi);
  if (head > kExactMantissa) return false;
  value = ExactDecimal(head, fraction, negative);
  return true;
}

// Bytes given to a scanner as the units they stand for, a few at a time.
template <class Scan>
void AppendBytes(Scan& scan, std::string_view bytes) {
  constexpr std::size_t kChunk = 64;
  char16_t units[kChunk];
  while (!bytes.empty()) {
    const std::size_t n = bytes.size() < kChunk ? bytes.size() : kChunk;
    for (std::size_t i = 0; i < n; ++i) units[i] = Unit(bytes[i]);
    scan.Append(std::u16string_view(units, n));
    bytes.remove_prefix(n);
  }
}

}  // namespace

double StrToFloatSafe(std::u16string_view s) {
  double plain = 0;
  if (PlainDecimal(s, plain)) return plain;
  FloatScan scan;
  scan.Append(s);
  return scan.Value();
}

double BytesToFloat(std::string_view s) {
  double plain = 0;
  if (PlainDecimal(s, plain)) return plain;
  FloatScan scan;
  AppendBytes(scan, s);
  return scan.Value();
}

double PaddedBytesToFloat(std::string_view s) {
  double plain = 0;
  if (PlainDecimalPadded(s, plain)) return plain;
  return BytesToFloat(s);
}

int32_t BytesToInt(std::string_view s) {
  IntScan scan;
  AppendBytes(scan, s);
  return scan.Value();
}
