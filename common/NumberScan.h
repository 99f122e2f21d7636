// The one reader of the number syntaxes of StrToIntSafe and StrToFloatSafe.
// A text may come in pieces (the settings file's lines are read so, to any
// length): each scanner keeps only what its value needs, a few kilobytes at
// most, and gives what the whole text gives. Private to the library and the
// tool.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

// StrToIntSafe's syntax: blanks, a sign, then decimal digits or a
// hexadecimal prefix and hexadecimal digits.
class IntScan {
 public:
  void Append(std::u16string_view piece);
  // The value of the text so far; 0 where it breaks the syntax or the range.
  int32_t Value() const;

 private:
  enum class State : uint8_t { Blanks, Signed, Zero, Hex, Dec, Bad };
  State state_ = State::Blanks;
  bool negative_ = false;
  bool hexSeen_ = false;  // a digit came behind the prefix
  int64_t digits_ = 0;    // significant digits
  uint64_t value_ = 0;    // of the first digits, as many as can be in range
};

// StrToFloatSafe's syntax: blanks, a sign, digits with an optional "."
// among them, an optional exponent.
class FloatScan {
 public:
  void Append(std::u16string_view piece);
  // The nearest double of the text so far; 0 where it breaks the syntax or
  // lies beyond the range of a double, a zero of its sign below it.
  double Value() const;

  // Deciding the nearest double of a decimal takes at most 768 significant
  // digits; beyond these only whether any digit is not 0 counts.
  static constexpr std::size_t kDigits = 1024;

 private:
  enum class State : uint8_t { Blanks, Whole, Fraction, E, ESigned, Exponent, Bad };
  State state_ = State::Blanks;
  bool negative_ = false;
  bool mantissa_ = false;  // a digit came
  bool nonZero_ = false;   // a digit other than 0 came
  bool sticky_ = false;    // one of the digits left out is not 0
  bool expNegative_ = false;
  // The significant digits are 0.DIGITS times ten to the power of
  // magnitude_; the first kExact of them also as an integer.
  int64_t magnitude_ = 0;
  int64_t exponent_ = 0;
  uint64_t head_ = 0;
  std::size_t count_ = 0;  // significant digits, the kept ones in digits_
  std::array<char, kDigits> digits_;
};

// StrToFloatSafe and StrToIntSafe of the characters that bytes stand for,
// each byte a unit of its own value (ASCII as it is): the exchange file's
// lines of only ASCII bytes are read without widening them first.
double BytesToFloat(std::string_view s);
// The same, faster, for a text followed by at least kBytesPadding bytes
// that may be read (whatever they hold).
inline constexpr std::size_t kBytesPadding = 16;
double PaddedBytesToFloat(std::string_view s);
int32_t BytesToInt(std::string_view s);
