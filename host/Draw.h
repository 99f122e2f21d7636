// Drawing an exchange file as an SVG picture.
#pragma once

#include <cstdint>
#include <string>

#include "exchange/JwwGaibu.h"

namespace k274host {

struct DrawOptions {
  int32_t greyBefore = 0;  // entities before this index in grey (the input under an answer)
  bool legend = true;
};

// Lines, circles, arcs, points, marks, texts, solids and the indicated points
// as an SVG picture, y pointing up as in the drawing, with a legend of the
// host colours used.
std::string Svg(const TJGdata& jg, const DrawOptions& options = {});

// Host colour number as an SVG colour; `rgb` for colour 10.
std::string ColourOf(int32_t col, int32_t rgb);

}  // namespace k274host
