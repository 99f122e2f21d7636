// One line of the settings file read as a number while it comes in pieces,
// keeping only what StrToIntSafe and StrToFloatSafe need of it: the line
// itself while it is short, and beyond that what its number has come to so
// far, so that a line of any length takes a few kilobytes and still reads as
// the whole line would.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

class NumberLine {
 public:
  // `keep`: how long a line (after its leading blanks) is kept as it is.
  explicit NumberLine(std::size_t keep = 4096) : keep_(keep) {}

  void Append(std::u16string_view piece);

  // StrToIntSafe and StrToFloatSafe of the whole line.
  int32_t Int() const;
  double Float() const;

 private:
  void Take(char16_t c);
  void TakeInt(char16_t c);
  void TakeFloat(char16_t c);

  std::size_t keep_;
  bool blanks_ = false;  // leading blanks came
  bool started_ = false;
  bool long_ = false;  // text_ no longer holds the line
  std::u16string text_;

  // The decimal or hexadecimal integer so far.
  enum class IntState : uint8_t { Start, Signed, Zero, Hex, Dec, Bad };
  IntState int_ = IntState::Start;
  bool intNegative_ = false;
  bool hexSeen_ = false;  // a digit came behind the prefix
  int intDigits_ = 0;     // significant digits
  uint64_t intValue_ = 0;

  // The decimal number so far: its significant digits (the first kDigits of
  // them, and whether any later one is not 0), the decimal position of the
  // first of them, and the exponent as StrToFloatSafe takes it.
  enum class FloatState : uint8_t { Start, Signed, Whole, Fraction, E, ESigned, Exponent, Bad };
  FloatState float_ = FloatState::Start;
  bool floatNegative_ = false;
  bool mantissa_ = false;  // a digit came
  bool nonZero_ = false;
  int64_t magnitude_ = 0;
  std::string digits_;
  bool sticky_ = false;
  bool expNegative_ = false;
  int64_t exponent_ = 0;
};
