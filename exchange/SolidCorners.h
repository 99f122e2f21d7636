// The corner fields of the corner solids, the one place that knows their
// order, for the code that makes them from a list of corners. Private to the
// exchange sources.
#pragma once

#include <array>

#include "exchange/JwwGaibu.h"

// x1, y1, x2, y2, ... in order.
inline std::array<double*, 4> Corners(TJwwEntSld2& s) {
  return {&s.x1, &s.y1, &s.x2, &s.y2};
}
inline std::array<double*, 6> Corners(TJwwEntSld3& s) {
  return {&s.x1, &s.y1, &s.x2, &s.y2, &s.x3, &s.y3};
}
inline std::array<double*, 8> Corners(TJwwEntSld4& s) {
  return {&s.x1, &s.y1, &s.x2, &s.y2, &s.x3, &s.y3, &s.x4, &s.y4};
}
