#include "app/DialogPlacement.h"

#include <algorithm>
#include <cstdint>
#include <limits>

namespace dialog {

ScreenPoint OnScreen(ScreenPoint wanted, WindowFrame frame,
                     const std::vector<ScreenRect>& workAreas) {
  // A stored position may be anywhere in the 32-bit range: edges are
  // computed in 64 bits.
  const int64_t left = wanted.left;
  const int64_t top = wanted.top;
  const int64_t right = left + frame.width;
  const int64_t bottom = top + frame.height;
  const int64_t captionBottom = top + frame.caption;
  const ScreenRect* nearest = nullptr;
  double nearestDistance = std::numeric_limits<double>::infinity();
  for (const ScreenRect& a : workAreas) {
    if (a.right <= a.left || a.bottom <= a.top) continue;
    if (left < a.right && a.left < right && top < a.bottom && a.top < captionBottom) return wanted;
    // The gap between the window and the area, 0 along an axis where they
    // overlap.
    const auto dx = static_cast<double>(std::max({int64_t{0}, a.left - right, left - a.right}));
    const auto dy = static_cast<double>(std::max({int64_t{0}, a.top - bottom, top - a.bottom}));
    const double distance = dx * dx + dy * dy;
    if (distance < nearestDistance) {
      nearest = &a;
      nearestDistance = distance;
    }
  }
  if (!nearest) return wanted;
  const ScreenRect& a = *nearest;
  auto inside = [](int64_t at, int64_t size, int32_t low, int32_t high) {
    return static_cast<int32_t>(std::max<int64_t>(low, std::min<int64_t>(at, high - size)));
  };
  return {inside(left, frame.width, a.left, a.right), inside(top, frame.height, a.top, a.bottom)};
}

}  // namespace dialog
