// Growth of the library's arrays. Private to the exchange sources.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "exchange/JwwGaibu.h"

// Grows a chunked array for its new count `n`: at n = 1, 1001, 2001, ... the
// visible storage becomes n + 999 entries. std::vector keeps its own geometric
// capacity under that, so growth stays amortised O(1) per entry.
template <class T>
inline void GrowChunked(std::vector<T>& arr, int32_t n) {
  if (arr.size() < static_cast<size_t>(n)) arr.resize(static_cast<size_t>(n) + 999);
}

// The corner fields of the corner solids, x1, y1, x2, y2, ... in order.
inline std::array<double*, 4> Corners(TJwwEntSld2& s) {
  return {&s.x1, &s.y1, &s.x2, &s.y2};
}
inline std::array<double*, 6> Corners(TJwwEntSld3& s) {
  return {&s.x1, &s.y1, &s.x2, &s.y2, &s.x3, &s.y3};
}
inline std::array<double*, 8> Corners(TJwwEntSld4& s) {
  return {&s.x1, &s.y1, &s.x2, &s.y2, &s.x3, &s.y3, &s.x4, &s.y4};
}
