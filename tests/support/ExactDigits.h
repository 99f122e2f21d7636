// The 15 significant digits of a double by the slow and sure route: its
// exact decimal expansion, rounded half away from zero by hand. The tests
// check the fast number formatting against this.
#pragma once

#include <charconv>
#include <cmath>
#include <string>

namespace testnumbers {

struct Digits15 {
  std::string digits;  // 15 digits, the first before the decimal point
  int exponent;        // of the first digit
};

inline Digits15 ExactDigits15(double v) {
  char buf[1100];
  auto r = std::to_chars(buf, buf + sizeof buf, std::fabs(v), std::chars_format::scientific, 800);
  std::string exact(buf, r.ptr);
  const size_t e = exact.find('e');
  int x = std::stoi(exact.substr(e + 1));
  std::string digits = exact.substr(0, 1) + exact.substr(2, e - 2);
  // Half way or more goes up: away from zero.
  const bool up = digits[15] >= '5';
  digits.resize(15);
  if (up) {
    int k = 14;
    while (k >= 0 && digits[k] == '9') digits[k--] = '0';
    if (k < 0) {
      digits.insert(digits.begin(), '1');
      digits.pop_back();
      ++x;
    } else {
      ++digits[k];
    }
  }
  return {digits, x};
}

}  // namespace testnumbers
