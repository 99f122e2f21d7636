// Where the settings dialog opens for a stored position, on one screen and
// on several.
#include "app/DialogPlacement.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace {

using dialog::ScreenPoint;
using dialog::ScreenRect;

// The dialog's frame as Windows draws it at 96 dpi: 243 x 175 with a caption
// band of 29 pixels; a 640 x 480 screen with a task bar of 30 at the bottom.
constexpr dialog::WindowFrame kFrame{243, 175, 29};
const ScreenRect kScreen{0, 0, 640, 450};
// A second screen to the right of it and one to its left.
const ScreenRect kRight{640, 0, 1920, 1040};
const ScreenRect kLeft{-1280, -200, 0, 824};

struct PlacementCase {
  const char* what;
  ScreenPoint wanted;
  std::vector<ScreenRect> areas;
  ScreenPoint placed;
};

TEST(DialogPlacementTest, CaptionOnAScreenOrMovedOntoTheNearest) {
  const PlacementCase cases[] = {
      {"first start", {50, 50}, {kScreen}, {50, 50}},
      {"the issue's 3000, 2000", {3000, 2000}, {kScreen}, {397, 275}},
      {"far left", {-5000, 100}, {kScreen}, {0, 100}},
      {"caption partly on the screen", {600, 10}, {kScreen}, {600, 10}},
      {"caption just past the right edge", {640, 10}, {kScreen}, {397, 10}},
      {"caption just above the top edge", {100, -29}, {kScreen}, {100, 0}},
      {"one caption row on the screen", {100, -28}, {kScreen}, {100, -28}},
      {"caption on the task bar only", {100, 450}, {kScreen}, {100, 275}},
      {"32-bit maximum", {INT32_MAX, INT32_MAX}, {kScreen}, {397, 275}},
      {"32-bit minimum", {INT32_MIN, INT32_MIN}, {kScreen}, {0, 0}},
      {"on the second screen", {700, 100}, {kScreen, kRight}, {700, 100}},
      {"right of the second screen", {3000, 100}, {kScreen, kRight}, {1677, 100}},
      {"the second screen gone", {700, 100}, {kScreen}, {397, 100}},
      {"left of a screen at negative coordinates", {-2000, 500}, {kScreen, kLeft}, {-1280, 500}},
      {"below both, nearer the left one", {-100, 2000}, {kLeft, kScreen}, {-243, 649}},
      {"window larger than the work area", {500, 500}, {{0, 0, 200, 100}}, {0, 0}},
      {"empty work areas are no screen", {3000, 2000}, {{0, 0, 0, 0}, kScreen}, {397, 275}},
      {"no work area at all", {3000, 2000}, {}, {3000, 2000}},
  };
  for (const PlacementCase& c : cases) {
    const ScreenPoint got = dialog::OnScreen(c.wanted, kFrame, c.areas);
    EXPECT_EQ(got.left, c.placed.left) << c.what;
    EXPECT_EQ(got.top, c.placed.top) << c.what;
  }
}

}  // namespace
