// Growth of the library's arrays. Private to the exchange sources.
#pragma once

#include <cstdint>
#include <vector>

// Grows a chunked array for its new count `n`: at n = 1, 1001, 2001, ... the
// visible storage becomes n + 999 entries. std::vector keeps its own geometric
// capacity under that, so growth stays amortised O(1) per entry.
template <class T>
inline void GrowChunked(std::vector<T>& arr, int32_t n) {
  if (arr.size() < static_cast<size_t>(n)) arr.resize(static_cast<size_t>(n) + 999);
}
