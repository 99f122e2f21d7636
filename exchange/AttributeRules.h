// Value rules of attributes that need nothing of the model. Private to the
// exchange sources.
#pragma once

#include <cstdint>

#include "common/MyFunc.h"

inline int32_t MbsOrZero(int32_t mbs) {
  return (mbs < 0 || mbs > 8) ? 0 : mbs;
}

inline int32_t RGBOrZero(int32_t rgb) {
  return (rgb < 0 || rgb > 0xFFFFFF) ? 0 : rgb;
}

inline int32_t PackRGB(int32_t r, int32_t g, int32_t b) {
  auto part = [](int32_t v) { return (v < 0 || v > 255) ? 0 : v; };
  return MakeRGB(part(r), part(g), part(b));
}

// The attribute bits 1, 2, 4, 8 and 16; "z4" (8) gives way to "z5" (16).
inline int32_t AttrBits(int32_t att) {
  int32_t bits = att & (1 | 2 | 4 | 16);
  if ((att & 8) != 0 && (att & 16) == 0) bits |= 8;
  return bits;
}
