/*
 * Makes the strings that reports are built from: text goes through U8, and numbers and points
 * through Num.
 */
#include "host/Text.h"

#include <sstream>

#include "common/MyFunc.h"
#include "platform/FileSystem.h"

namespace k274host {

std::string U8(std::u16string_view s) {
  return platform::PathToUtf8(s);
}
std::string Num(double v) {
  return U8(FloatToText(v));
}
std::string Pt(double x, double y) {
  std::string s = "(";
  s.append(Num(x)).append(", ").append(Num(y)).append(")");
  return s;
}
// No prefix or padding: 10 gives A, and -1 gives FFFFFFFF.
std::string Hex(int32_t v) {
  std::ostringstream s;
  s << std::uppercase << std::hex << v;
  return s.str();
}

}  // namespace k274host
