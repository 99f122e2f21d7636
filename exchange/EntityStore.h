// Growth of the library's arrays. Private to the exchange sources.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/Memory.h"

// Arrays from this size on ask for large pages (platform/Memory.h): a
// million entities then fault in a few dozen pages instead of some twenty
// thousand, which is most of what a fresh load spends outside its own code.
inline constexpr size_t kLargePageArrayBytes = size_t{4} << 20;

// Reserves room for at least `capacity` entries.
template <class T>
inline void ReserveRoom(std::vector<T>& arr, size_t capacity) {
  if (arr.capacity() >= capacity) return;
  arr.reserve(capacity);
  const size_t bytes = arr.capacity() * sizeof(T);
  if (bytes >= kLargePageArrayBytes) platform::AdviseLargePages(arr.data(), bytes);
}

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
  if (arr.capacity() < want) ReserveRoom(arr, std::max(want, arr.capacity() * 4));
  arr.resize(want);
}
