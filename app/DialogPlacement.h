// Where the settings dialog opens: at the position the settings file keeps,
// unless that would leave its caption on no screen, as after a change of
// resolution or with a second screen gone; then it moves onto the nearest
// screen, whole. Screen pixels throughout.
#pragma once

#include <cstdint>
#include <vector>

namespace dialog {

// A rectangle with its right and bottom edge outside it, as the system's.
struct ScreenRect {
  int32_t left = 0;
  int32_t top = 0;
  int32_t right = 0;
  int32_t bottom = 0;
};

struct ScreenPoint {
  int32_t left = 0;
  int32_t top = 0;
};

// The window's outer size and the height of its caption (from its top edge
// to its client area).
struct WindowFrame {
  int32_t width = 0;
  int32_t height = 0;
  int32_t caption = 0;
};

// `wanted` when some part of the caption there lies in a work area;
// otherwise the position nearest to it at which the whole window lies in
// the work area nearest to the window (its top left corner in that area
// when the window is larger). `workAreas` holds that of every screen;
// without any, `wanted`.
ScreenPoint OnScreen(ScreenPoint wanted, WindowFrame frame,
                     const std::vector<ScreenRect>& workAreas);

}  // namespace dialog
