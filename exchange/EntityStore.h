// Growth of the library's arrays. Private to the exchange sources.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

// Grows a chunked array for its new count `n`: at n = 1, 1001, 2001, ... the
// visible storage becomes n + 999 entries, the new ones zeroed as the data
// model promises. The capacity beneath grows four times at once: each growth
// copies the array into fresh memory, whose every page is a page fault, so
// fewer and larger steps touch fewer pages (about 1.33 times the array's
// final size instead of twice with doubling); pages of capacity not yet
// reached are never touched. Growth stays amortised O(1) per entry.
template <class T>
inline void GrowChunked(std::vector<T>& arr, int32_t n) {
  const size_t want = static_cast<size_t>(n) + 999;
  if (arr.size() >= static_cast<size_t>(n)) return;
  if (arr.capacity() < want) arr.reserve(std::max(want, arr.capacity() * 4));
  arr.resize(want);
}
