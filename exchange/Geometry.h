// The figure checks of the writer and of appending. Both use these, so an
// entity accepted by appending is never dropped again when it is written.
// Private to the exchange sources.
#pragma once

#include <cmath>
#include <cstdint>
#include <string>

#include "common/MyFunc.h"

inline constexpr double kTol = 1e-10;

inline bool NearZero(double v) {
  return std::fabs(v) <= kTol;
}

inline bool SamePoint(double x1, double y1, double x2, double y2) {
  return std::fabs(x2 - x1) < kTol && std::fabs(y2 - y1) < kTol;
}

inline bool TriangleDegenerate(double x1, double y1, double x2, double y2, double x3, double y3) {
  return SamePoint(x1, y1, x2, y2) || SamePoint(x2, y2, x3, y3) || SamePoint(x3, y3, x1, y1);
}

// What a quadrilateral with repeated corners folds into: a triangle of three
// of its corners, or nothing when the repeated corners are opposite.
enum class QuadFold { kQuad, kNone, kTri134, kTri123, kTri124 };

inline QuadFold FoldQuad(double x1, double y1, double x2, double y2, double x3, double y3,
                         double x4, double y4) {
  if (SamePoint(x1, y1, x2, y2)) return QuadFold::kTri134;
  if (SamePoint(x1, y1, x3, y3)) return QuadFold::kNone;
  if (SamePoint(x1, y1, x4, y4)) return QuadFold::kTri123;
  if (SamePoint(x2, y2, x3, y3)) return QuadFold::kTri124;
  if (SamePoint(x2, y2, x4, y4)) return QuadFold::kNone;
  if (SamePoint(x3, y3, x4, y4)) return QuadFold::kTri123;
  return QuadFold::kQuad;
}

// True when the quadrilateral keeps its four corners; otherwise `tri` has been
// given the corners of the triangle it folds into, if any.
template <class Tri>
bool QuadStands(double x1, double y1, double x2, double y2, double x3, double y3, double x4,
                double y4, const Tri& tri) {
  switch (FoldQuad(x1, y1, x2, y2, x3, y3, x4, y4)) {
    case QuadFold::kNone:
      return false;
    case QuadFold::kTri134:
      tri(x1, y1, x3, y3, x4, y4);
      return false;
    case QuadFold::kTri123:
      tri(x1, y1, x2, y2, x3, y3);
      return false;
    case QuadFold::kTri124:
      tri(x1, y1, x2, y2, x4, y4);
      return false;
    case QuadFold::kQuad:
      break;
  }
  return true;
}

inline bool CircularSolidRejected(double r, double h) {
  return r <= kTol || NearZero(h);
}
inline bool SolidCCode(int32_t cod) {
  return cod == -1 || cod == 0 || cod == 5 || cod == 100;
}
inline bool SolidDCode(int32_t cod) {
  return cod == 0 || cod == 100;
}
// NaN radii fail the ordering test and are rejected too.
inline bool RingSolidRejected(double r, double ri, double h) {
  return r <= kTol || ri <= kTol || !(ri < r - kTol) || NearZero(h);
}

// The text of a dimension without one: the line's length rounded to a
// multiple of the tolerance, half going up; quotient, rounding and product in
// extended precision where long double has it.
inline std::u16string DimLengthText(double x1, double y1, double x2, double y2) {
  const double len = PointDist(x1, y1, x2, y2);
  const long double step = 1e-10L;
  const long double units = static_cast<long double>(len) / step;
  // Where long double is only a double, a huge length has no digits that fine.
  if (!std::isfinite(units)) return FloatToText(len);
  return FloatToText(static_cast<double>(std::trunc(units + 0.5L) * step));
}
