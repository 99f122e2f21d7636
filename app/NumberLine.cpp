#include "app/NumberLine.h"

#include <cstdint>
#include <string>

#include "common/MyFunc.h"

namespace {

// Deciding the nearest double of a decimal takes at most 768 significant
// digits; beyond them only whether any digit is not 0 counts.
constexpr std::size_t kDigits = 1024;
// StrToFloatSafe stops growing an exponent here, and so does this.
constexpr int64_t kExponentCap = 1'000'000'000;
// Eleven significant decimal or nine hexadecimal digits are out of range.
constexpr int kDecimalDigits = 10;
constexpr int kHexDigits = 8;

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

void NumberLine::Append(std::u16string_view piece) {
  for (const char16_t c : piece) {
    if (!started_) {
      // Both conversions skip any number of blanks; one stands for them all.
      if (c == u' ') {
        blanks_ = true;
        continue;
      }
      started_ = true;
      if (blanks_) text_ = u" ";
    }
    Take(c);
  }
}

void NumberLine::Take(char16_t c) {
  if (!long_) {
    if (text_.size() < keep_) {
      text_.push_back(c);
    } else {
      long_ = true;
      std::u16string().swap(text_);
    }
  }
  TakeInt(c);
  TakeFloat(c);
}

// StrToIntSafe's syntax, one character at a time.
void NumberLine::TakeInt(char16_t c) {
  switch (int_) {
    case IntState::Start:
      if (c == u'+' || c == u'-') {
        intNegative_ = c == u'-';
        int_ = IntState::Signed;
        return;
      }
      [[fallthrough]];
    case IntState::Signed:
      if (c == u'$' || c == u'x' || c == u'X') {
        int_ = IntState::Hex;
      } else if (c == u'0') {
        int_ = IntState::Zero;
      } else if (IsDigit(c)) {
        int_ = IntState::Dec;
        TakeInt(c);
      } else {
        int_ = IntState::Bad;
      }
      return;
    case IntState::Zero:
      // "0x" is a prefix; any other digit makes the 0 a leading zero.
      if (c == u'x' || c == u'X') {
        int_ = IntState::Hex;
      } else if (IsDigit(c)) {
        int_ = IntState::Dec;
        TakeInt(c);
      } else {
        int_ = IntState::Bad;
      }
      return;
    case IntState::Hex: {
      const int v = HexValue(c);
      if (v < 0) {
        int_ = IntState::Bad;
        return;
      }
      hexSeen_ = true;
      if (intDigits_ > 0 || v != 0) {
        ++intDigits_;
        if (intDigits_ <= kHexDigits) intValue_ = intValue_ * 16 + static_cast<uint64_t>(v);
      }
      return;
    }
    case IntState::Dec:
      if (!IsDigit(c)) {
        int_ = IntState::Bad;
        return;
      }
      if (intDigits_ > 0 || c != u'0') {
        ++intDigits_;
        if (intDigits_ <= kDecimalDigits) intValue_ = intValue_ * 10 + (c - u'0');
      }
      return;
    case IntState::Bad:
      return;
  }
}

// StrToFloatSafe's syntax, one character at a time.
void NumberLine::TakeFloat(char16_t c) {
  switch (float_) {
    case FloatState::Start:
      if (c == u'+' || c == u'-') {
        floatNegative_ = c == u'-';
        float_ = FloatState::Signed;
        return;
      }
      [[fallthrough]];
    case FloatState::Signed:
      float_ = FloatState::Whole;
      [[fallthrough]];
    case FloatState::Whole:
    case FloatState::Fraction:
      if (IsDigit(c)) {
        mantissa_ = true;
        if (c != u'0') nonZero_ = true;
        if (nonZero_) {
          if (float_ == FloatState::Whole) ++magnitude_;
          if (digits_.size() < kDigits) {
            digits_.push_back(static_cast<char>(c));
          } else if (c != u'0') {
            sticky_ = true;
          }
        } else if (float_ == FloatState::Fraction) {
          --magnitude_;
        }
      } else if (c == u'.' && float_ == FloatState::Whole) {
        float_ = FloatState::Fraction;
      } else if ((c == u'e' || c == u'E') && mantissa_) {
        float_ = FloatState::E;
      } else {
        float_ = FloatState::Bad;
      }
      return;
    case FloatState::E:
      if (c == u'+' || c == u'-') {
        expNegative_ = c == u'-';
        float_ = FloatState::ESigned;
        return;
      }
      [[fallthrough]];
    case FloatState::ESigned:
    case FloatState::Exponent:
      if (IsDigit(c)) {
        float_ = FloatState::Exponent;
        if (exponent_ < kExponentCap) exponent_ = exponent_ * 10 + (c - u'0');
      } else {
        float_ = FloatState::Bad;
      }
      return;
    case FloatState::Bad:
      return;
  }
}

int32_t NumberLine::Int() const {
  if (!long_) return StrToIntSafe(text_);
  switch (int_) {
    case IntState::Hex: {
      if (!hexSeen_ || intDigits_ > kHexDigits) return 0;
      const auto bits = static_cast<uint32_t>(intValue_);
      return static_cast<int32_t>(intNegative_ ? 0u - bits : bits);
    }
    case IntState::Dec: {
      if (intDigits_ > kDecimalDigits) return 0;
      const int64_t v =
          intNegative_ ? -static_cast<int64_t>(intValue_) : static_cast<int64_t>(intValue_);
      return v < INT32_MIN || v > INT32_MAX ? 0 : static_cast<int32_t>(v);
    }
    default:
      return 0;  // nothing, a sign or a "0" alone, or no integer
  }
}

double NumberLine::Float() const {
  if (!long_) return StrToFloatSafe(text_);
  const bool complete = float_ == FloatState::Whole || float_ == FloatState::Fraction ||
                        float_ == FloatState::Exponent;
  if (!complete || !mantissa_) return 0;
  // The same number in a few characters: 0.DIGITS (with one more digit for
  // those left out) times ten to the power of the decimal position.
  const int64_t e10 = magnitude_ + (expNegative_ ? -exponent_ : exponent_);
  std::u16string s = floatNegative_ ? u"-0" : u"0";
  if (nonZero_) {
    s += u'.';
    s.append(digits_.begin(), digits_.end());
    if (sticky_) s += u'1';
  }
  s += u'e';
  const std::string e = std::to_string(e10);
  s.append(e.begin(), e.end());
  return StrToFloatSafe(s);
}
