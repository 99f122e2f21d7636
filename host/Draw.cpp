// Drawing an exchange file as SVG: the drawing's y points up, the picture's
// down; texts in their size and angle, arcs with their flatness and tilt, and
// a legend of the host colours used.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <map>
#include <numbers>
#include <sstream>
#include <utility>

#include "host/Draw.h"
#include "host/Entities.h"
#include "host/Text.h"

namespace k274host {
namespace {

constexpr char kGrey[] = "#b4b4b4";

struct Box {
  double x1 = HUGE_VAL, y1 = HUGE_VAL, x2 = -HUGE_VAL, y2 = -HUGE_VAL;
  void Add(double x, double y) {
    if (!std::isfinite(x) || !std::isfinite(y)) return;
    x1 = std::min(x1, x);
    y1 = std::min(y1, y);
    x2 = std::max(x2, x);
    y2 = std::max(y2, y);
  }
  void AddRound(double cx, double cy, double r) {
    Add(cx - std::abs(r), cy - std::abs(r));
    Add(cx + std::abs(r), cy + std::abs(r));
  }
  bool Empty() const { return x1 > x2; }
};

std::string Dashes(int32_t ltp, double unit) {
  if (ltp <= 1 || ltp > 62) return "";
  const double a = unit * (ltp % 2 == 0 ? 6 : 3), b = unit * 2;
  return " stroke-dasharray=\"" + Num(a) + " " + Num(b) + "\"";
}

// Text sizes are on paper; the layer group's scale brings them to the drawing.
double GroupScale(const TJGdata& jg, int32_t lgrp) {
  if (lgrp < 0 || lgrp >= static_cast<int32_t>(jg.LGrpScale.size())) return 1;
  const double s = jg.LGrpScale[static_cast<size_t>(lgrp)];
  return s > 0 ? s : 1;
}

std::string Xml(std::string_view s) {
  std::string out;
  for (char c : s) {
    switch (c) {
      case '<':
        out += "&lt;";
        break;
      case '>':
        out += "&gt;";
        break;
      case '&':
        out += "&amp;";
        break;
      case '"':
        out += "&quot;";
        break;
      default:
        out += c;
    }
  }
  return out;
}

// Japanese texts need a font that has them; a viewer without this one falls
// back to its own (a list of families is not understood by every renderer).
constexpr char kFont[] = " font-family=\"IPAGothic\"";

// The degrees of a direction, counter-clockwise from the x axis.
double Degrees(double x, double y) {
  return std::atan2(y, x) * 180 / std::numbers::pi;
}

// A point of the arc at parametric angle `deg` in the ellipse's own frame,
// before the tilt.
void ArcPoint(const TJwwEntArc& e, double deg, double& x, double& y) {
  const double t = deg * std::numbers::pi / 180, rot = e.ka * std::numbers::pi / 180;
  const double lx = e.cr * std::cos(t), ly = e.cr * e.he * std::sin(t);
  x = e.cx + lx * std::cos(rot) - ly * std::sin(rot);
  y = e.cy + lx * std::sin(rot) + ly * std::cos(rot);
}

// A point of an ellipse of radius r and flatness he tilted by ka, at
// parametric angle `deg` before the tilt.
void EllipsePoint(double cx, double cy, double r, double he, double ka, double deg, double& x,
                  double& y) {
  const double t = deg * std::numbers::pi / 180, rot = ka * std::numbers::pi / 180;
  const double lx = r * std::cos(t), ly = r * he * std::sin(t);
  x = cx + lx * std::cos(rot) - ly * std::sin(rot);
  y = cy + lx * std::sin(rot) + ly * std::cos(rot);
}

void Extent(const TJGdata& jg, Box& box) {
  auto add = Overloaded{
      [&](int32_t, const TJwwEntLine& e) {
        box.Add(e.x1, e.y1);
        box.Add(e.x2, e.y2);
      },
      [&](int32_t, const TJwwEntCircle& e) { box.AddRound(e.cx, e.cy, e.cr); },
      [&](int32_t, const TJwwEntArc& e) {
        box.AddRound(e.cx, e.cy, e.cr * std::max(1.0, std::abs(e.he)));
      },
      [&](int32_t, const TJwwEntText& e) { box.Add(e.x1, e.y1); },
      [&](int32_t, const TJwwEntPnt& e) { box.Add(e.px, e.py); },
      [&](int32_t, const TJwwEntMark& e) { box.Add(e.px, e.py); },
      [&](int32_t, const TJwwEntDim& e) {
        box.Add(e.lin.x1, e.lin.y1);
        box.Add(e.lin.x2, e.lin.y2);
      },
      [&](int32_t, const TJwwEntBlk& e) { box.Add(e.px, e.py); },
      [&](int32_t, const TJwwEntSld2& e) {
        box.Add(e.x1, e.y1);
        box.Add(e.x2, e.y2);
      },
      [&](int32_t, const TJwwEntSld3& e) {
        box.Add(e.x1, e.y1);
        box.Add(e.x2, e.y2);
        box.Add(e.x3, e.y3);
      },
      [&](int32_t, const TJwwEntSld4& e) {
        box.Add(e.x1, e.y1);
        box.Add(e.x2, e.y2);
        box.Add(e.x3, e.y3);
        box.Add(e.x4, e.y4);
      },
      [&](int32_t, const TJwwEntSldC& e) {
        box.AddRound(e.cx, e.cy, e.cr * std::max(1.0, std::abs(e.he)));
      },
      [&](int32_t, const TJwwEntSldD& e) {
        box.AddRound(e.cx, e.cy, e.cr * std::max(1.0, std::abs(e.he)));
      },
  };
  ForEachEntity(jg, add);
  for (const auto& p : jg.IPoints) {
    if (p.flg) box.Add(p.x, p.y);
  }
}

}  // namespace

std::string ColourOf(int32_t col, int32_t rgb) {
  static constexpr std::array<const char*, 10> kStandard{"#000000", "#00a0d0", "#000000", "#00a000",
                                                         "#b09000", "#d000d0", "#0000d0", "#008080",
                                                         "#d00000", "#808080"};
  if (col >= 1 && col <= 9) return kStandard[static_cast<size_t>(col)];
  if (col == 10) {
    char buf[8];
    std::snprintf(buf, sizeof buf, "#%02x%02x%02x", rgb & 0xff, (rgb >> 8) & 0xff,
                  (rgb >> 16) & 0xff);
    return buf;
  }
  return "#606060";
}

namespace {

// One picture being drawn: the drawing's extent and scale, the colours used
// (for the legend), and the body so far.
class Picture {
 public:
  Picture(const TJGdata& jg, const DrawOptions& opt);
  std::string Document();

 private:
  std::string L(double len) const { return Num(len * k_); }
  std::string X(double x) const { return L(x - box_.x1 + pad_); }
  std::string Y(double y) const { return L(box_.y2 - y + pad_); }
  std::string Colour(int32_t col, int32_t rgb = 0);
  std::string Stroke(const TJwwEntAttr& a, int32_t rgb = 0);
  std::string Polygon(const TJwwEntAttr& a, int32_t rgb, std::initializer_list<double> xy);
  std::string Sector(double cx, double cy, double r, double ri, double he, double ka, double sa,
                     double da) const;
  // `rgb`: the colour of a two-point solid of colour 10.
  void Line(const TJwwEntAttr& a, double x1, double y1, double x2, double y2, int32_t rgb = 0);
  void Text(const TJwwEntText& e);
  void Arc(const TJwwEntArc& e);
  void Mark(const TJwwEntMark& e);
  void Entities();
  void Points();
  std::string Legend(double& h);

  const TJGdata& jg_;
  const DrawOptions& opt_;
  Box box_;
  double pad_ = 0, w_ = 0, hDrawing_ = 0, unit_ = 0, k_ = 1;
  bool grey_ = false;  // the input under an answer is grey
  // Host colour (with the RGB value of colour 10) -> its SVG colour, for the legend.
  std::map<std::pair<int32_t, int32_t>, std::string> used_;
  std::ostringstream body_;
};

Picture::Picture(const TJGdata& jg, const DrawOptions& opt) : jg_(jg), opt_(opt) {
  Extent(jg, box_);
  if (box_.Empty()) {
    box_.Add(0, 0);
    box_.Add(100, 100);
  }
  const double size = std::max({box_.x2 - box_.x1, box_.y2 - box_.y1, 1e-6});
  pad_ = size * 0.05;
  w_ = box_.x2 - box_.x1 + 2 * pad_;
  hDrawing_ = box_.y2 - box_.y1 + 2 * pad_;
  unit_ = size / 400;
  // Picture units about a thousand to the picture's width, whatever the
  // drawing's size: some renderers draw texts of a few units badly.
  k_ = std::pow(10.0, 3 - std::floor(std::log10(w_)));
}

std::string Picture::Colour(int32_t col, int32_t rgb) {
  if (grey_) return kGrey;
  std::string c = ColourOf(col, rgb);
  used_.emplace(std::pair{col, col == 10 ? rgb : 0}, c);
  return c;
}

std::string Picture::Stroke(const TJwwEntAttr& a, int32_t rgb) {
  return " stroke=\"" + Colour(a.Col, rgb) + "\" stroke-width=\"" + L(unit_ * std::max(1, a.Wid)) +
         "\"" + Dashes(a.Ltp, unit_ * k_) + " fill=\"none\"";
}

std::string Picture::Polygon(const TJwwEntAttr& a, int32_t rgb, std::initializer_list<double> xy) {
  std::string pts;
  for (auto it = xy.begin(); it != xy.end(); it += 2) {
    if (!pts.empty()) pts += ' ';
    pts.append(X(*it)).append(",").append(Y(*(it + 1)));
  }
  return "<polygon points=\"" + pts + "\" fill=\"" + Colour(a.Col, rgb) + "\"/>\n";
}

// A round solid's sector from start angle `sa` through `da` degrees
// (counter-clockwise for positive `da`), between the inner radius `ri` (0:
// from the centre) and `r`; a sweep of 0 or a whole turn is the whole figure.
std::string Picture::Sector(double cx, double cy, double r, double ri, double he, double ka,
                            double sa, double da) const {
  const bool whole = da == 0 || std::abs(da) >= 360 - 1e-9;
  // Counter-clockwise in the drawing is clockwise once y is flipped; a
  // negative flatness mirrors it.
  const int sweep = (da >= 0) == (he >= 0) ? 0 : 1;
  std::ostringstream d;
  auto at = [&](double radius, double deg) {
    double x, y;
    EllipsePoint(cx, cy, radius, he, ka, deg, x, y);
    return X(x) + " " + Y(y);
  };
  auto arc = [&](double radius, double deg, int large, int sw) {
    d << " A " << L(std::abs(radius)) << " " << L(std::abs(radius * he)) << " " << Num(-ka) << " "
      << large << " " << sw << " " << at(radius, deg);
  };
  if (whole) {
    for (const double radius : {r, ri}) {
      if (radius == 0) continue;
      d << (d.tellp() > 0 ? " M " : "M ") << at(radius, sa);
      arc(radius, sa + 180, 0, 0);
      arc(radius, sa + 360, 0, 0);
      d << " Z";
    }
    return d.str();
  }
  const int large = std::abs(da) > 180 ? 1 : 0;
  if (ri == 0) {
    d << "M " << X(cx) << " " << Y(cy) << " L " << at(r, sa);
  } else {
    d << "M " << at(ri, sa) << " L " << at(r, sa);
  }
  arc(r, sa + da, large, sweep);
  if (ri != 0) {
    d << " L " << at(ri, sa + da);
    arc(ri, sa, large, 1 - sweep);
  }
  d << " Z";
  return d.str();
}

void Picture::Line(const TJwwEntAttr& a, double x1, double y1, double x2, double y2, int32_t rgb) {
  body_ << "<line x1=\"" << X(x1) << "\" y1=\"" << Y(y1) << "\" x2=\"" << X(x2) << "\" y2=\""
        << Y(y2) << "\"" << Stroke(a, rgb) << "/>\n";
}

// A text from its start point along its direction; each character takes its
// width and the spacing behind it.
void Picture::Text(const TJwwEntText& e) {
  const double scale = GroupScale(jg_, e.att.LGrp);
  const double height = e.mh > 0 ? e.mh * scale : unit_ * 10;
  const double angle = Degrees(e.x2, e.y2);
  const std::string s = U8(e.st);
  // A turned text stands at the origin of its own turned frame; not every
  // renderer knows rotate() about a point.
  if (angle != 0) {
    body_ << "<text x=\"0\" y=\"0\" transform=\"translate(" << X(e.x1) << " " << Y(e.y1)
          << ") rotate(" << Num(-angle) << ")\"";
  } else {
    body_ << "<text x=\"" << X(e.x1) << "\" y=\"" << Y(e.y1) << "\"";
  }
  body_ << kFont << " font-size=\"" << L(height) << "\" fill=\"" << Colour(e.att.Col) << "\"";
  if (e.mw > 0 && !e.st.empty()) {
    double units = 0;  // full-width characters take twice the width
    for (const char16_t c : e.st) units += (c < 0x80 || (c >= 0xFF61 && c <= 0xFF9F)) ? 1 : 2;
    body_ << " textLength=\"" << L((units * e.mw + (units - 1) * e.md) * scale)
          << "\" lengthAdjust=\"spacingAndGlyphs\"";
  }
  body_ << ">" << Xml(s) << "</text>\n";
}

void Picture::Arc(const TJwwEntArc& e) {
  const double rx = std::abs(e.cr), ry = std::abs(e.cr * e.he);
  double span = std::fmod(e.ea - e.sa, 360.0);
  if (span <= 0) span += 360;
  // Counter-clockwise in the drawing is clockwise once y is flipped; a
  // negative radius or flatness mirrors the ellipse and turns it round.
  const int sweep = (e.cr * e.he) * e.cr >= 0 ? 0 : 1;
  auto arcTo = [&](double deg, int large) {
    double x, y;
    ArcPoint(e, deg, x, y);
    body_ << " A " << L(rx) << " " << L(ry) << " " << Num(-e.ka) << " " << large << " " << sweep
          << " " << X(x) << " " << Y(y);
  };
  double sx, sy;
  ArcPoint(e, e.sa, sx, sy);
  body_ << "<path d=\"M " << X(sx) << " " << Y(sy);
  if (span >= 360 - 1e-9) {
    // A whole ellipse, in two halves, as one arc cannot close.
    arcTo(e.sa + 180, 0);
    arcTo(e.sa + 360, 0);
  } else {
    arcTo(e.sa + span, span > 180 ? 1 : 0);
  }
  body_ << "\"" << Stroke(e.att) << "/>\n";
}

void Picture::Mark(const TJwwEntMark& e) {
  // Turned by its angle and sized by its factor; the code picks the
  // shape (one of six, filled for negative codes) and is named in the
  // picture, and a tick shows the angle.
  const double f = unit_ * 4 * (std::abs(e.bai) > 0 ? std::abs(e.bai) : 1);
  const std::string c = Colour(e.att.Col);
  body_ << "<g data-code=\"" << e.cod << "\" transform=\"translate(" << X(e.px) << " " << Y(e.py)
        << ") rotate(" << Num(-e.ang) << ")\"><title>mark code " << e.cod << ", angle "
        << Num(e.ang) << "</title>";
  const std::string paint =
      e.cod < 0 ? " fill=\"" + c + "\" stroke=\"none\""
                : " fill=\"none\" stroke=\"" + c + "\" stroke-width=\"" + L(unit_) + "\"";
  const std::string r = L(f);
  switch (((e.cod % 6) + 6) % 6) {
    case 0:
      body_ << "<path d=\"M -" << r << " 0 H " << r << " M 0 -" << r << " V " << r << "\""
            << " fill=\"none\" stroke=\"" << c << "\" stroke-width=\"" << L(unit_) << "\"/>";
      break;
    case 1:
      body_ << "<path d=\"M -" << r << " -" << r << " L " << r << " " << r << " M -" << r << " "
            << r << " L " << r << " -" << r << "\" fill=\"none\" stroke=\"" << c
            << "\" stroke-width=\"" << L(unit_) << "\"/>";
      break;
    case 2:
      body_ << "<rect x=\"-" << r << "\" y=\"-" << r << "\" width=\"" << L(2 * f) << "\" height=\""
            << L(2 * f) << "\"" << paint << "/>";
      break;
    case 3:
      body_ << "<circle cx=\"0\" cy=\"0\" r=\"" << r << "\"" << paint << "/>";
      break;
    case 4:
      body_ << "<polygon points=\"0,-" << r << " " << r << "," << r << " -" << r << "," << r << "\""
            << paint << "/>";
      break;
    default:
      body_ << "<polygon points=\"0,-" << r << " " << r << ",0 0," << r << " -" << r << ",0\""
            << paint << "/>";
  }
  body_ << "<path d=\"M 0 0 H " << L(f * 1.6) << "\" stroke=\"" << c << "\" stroke-width=\""
        << L(unit_) << "\"/></g>\n";
}

void Picture::Entities() {
  auto draw = Overloaded{
      [&](int32_t, const TJwwEntLine& e) { Line(e.att, e.x1, e.y1, e.x2, e.y2); },
      [&](int32_t, const TJwwEntCircle& e) {
        body_ << "<circle cx=\"" << X(e.cx) << "\" cy=\"" << Y(e.cy) << "\" r=\""
              << L(std::abs(e.cr)) << "\"" << Stroke(e.att) << "/>\n";
      },
      [&](int32_t, const TJwwEntArc& e) { Arc(e); },
      [&](int32_t, const TJwwEntText& e) { Text(e); },
      [&](int32_t, const TJwwEntPnt& e) {
        body_ << "<circle cx=\"" << X(e.px) << "\" cy=\"" << Y(e.py) << "\" r=\"" << L(unit_ * 2)
              << "\" fill=\"" << Colour(e.att.Col) << "\"/>\n";
      },
      [&](int32_t, const TJwwEntMark& e) { Mark(e); },
      [&](int32_t, const TJwwEntDim& e) {
        Line(e.lin.att, e.lin.x1, e.lin.y1, e.lin.x2, e.lin.y2);
        Text(e.txt);
      },
      [&](int32_t, const TJwwEntBlk& e) {
        body_ << "<text x=\"" << X(e.px) << "\" y=\"" << Y(e.py) << "\"" << kFont << " font-size=\""
              << L(unit_ * 10) << "\" fill=\"" << Colour(e.att.Col) << "\">[" << Xml(U8(e.nam))
              << "]</text>\n";
      },
      [&](int32_t, const TJwwEntSld2& e) { Line(e.att, e.x1, e.y1, e.x2, e.y2, e.Color); },
      [&](int32_t, const TJwwEntSld3& e) {
        body_ << Polygon(e.att, e.Color, {e.x1, e.y1, e.x2, e.y2, e.x3, e.y3});
      },
      [&](int32_t, const TJwwEntSld4& e) {
        body_ << Polygon(e.att, e.Color, {e.x1, e.y1, e.x2, e.y2, e.x3, e.y3, e.x4, e.y4});
      },
      [&](int32_t, const TJwwEntSldC& e) {
        body_ << "<path d=\"" << Sector(e.cx, e.cy, e.cr, 0, e.he, e.ka, e.sa, e.da) << "\" fill=\""
              << Colour(e.att.Col, e.Color) << "\" fill-opacity=\"0.5\"/>\n";
      },
      [&](int32_t, const TJwwEntSldD& e) {
        body_ << "<path d=\"" << Sector(e.cx, e.cy, e.cr, e.ri, e.he, e.ka, e.sa, e.da)
              << "\" fill=\"" << Colour(e.att.Col, e.Color)
              << "\" fill-rule=\"evenodd\" fill-opacity=\"0.5\"/>\n";
      },
  };
  for (int32_t i = 0; i < jg_.EntN; ++i) {
    grey_ = i < opt_.greyBefore;
    VisitEntity(jg_, i, draw);
  }
  grey_ = false;
}

void Picture::Points() {
  for (std::size_t n = 0; n < jg_.IPoints.size(); ++n) {
    const auto& p = jg_.IPoints[n];
    if (!p.flg) continue;
    const double r = unit_ * 4;
    body_ << "<path d=\"M " << X(p.x - r) << " " << Y(p.y) << " H " << X(p.x + r) << " M " << X(p.x)
          << " " << Y(p.y - r) << " V " << Y(p.y + r) << "\" stroke=\"#ff0000\""
          << " stroke-width=\"" << L(unit_) << "\"/>\n";
    body_ << "<text x=\"" << X(p.x + r) << "\" y=\"" << Y(p.y + r) << "\" font-size=\""
          << L(unit_ * 10) << "\" fill=\"#ff0000\">" << n << "</text>\n";
  }
}

// The legend: one row per host colour, below the drawing; `h` gets the
// picture's height.
std::string Picture::Legend(double& h) {
  std::ostringstream legend;
  const double row = unit_ * 16;
  h = hDrawing_;
  if (opt_.legend && (!used_.empty() || opt_.greyBefore > 0)) {
    double y = hDrawing_ + row * 0.5;
    auto entry = [&](const std::string& fill, const std::string& label) {
      legend << "<rect x=\"" << L(pad_) << "\" y=\"" << L(y) << "\" width=\"" << L(row)
             << "\" height=\"" << L(row * 0.7) << "\" fill=\"" << fill << "\"/>\n"
             << "<text x=\"" << L(pad_ + row * 1.5) << "\" y=\"" << L(y + row * 0.6)
             << "\" font-size=\"" << L(row * 0.7) << "\" fill=\"#000000\">" << Xml(label)
             << "</text>\n";
      y += row;
    };
    legend << "<g class=\"legend\">\n";
    if (opt_.greyBefore > 0) entry(kGrey, "the input");
    for (const auto& [key, fill] : used_) {
      const auto [col, rgb] = key;
      std::string label = "colour " + std::to_string(col);
      if (col == 10) {
        label += " (solid colour " + std::to_string(rgb & 0xff) + ", " +
                 std::to_string((rgb >> 8) & 0xff) + ", " + std::to_string((rgb >> 16) & 0xff) +
                 ")";
      } else if (col < 1 || col > 9) {
        label += " (not a standard colour)";
      }
      entry(fill, label);
    }
    legend << "</g>\n";
    h = y + row * 0.5;
  }
  return legend.str();
}

std::string Picture::Document() {
  Entities();
  Points();
  double h = 0;
  const std::string legend = Legend(h);
  std::ostringstream o;
  o << "<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 " << L(w_) << " " << L(h)
    << "\" width=\"800\" height=\"" << Num(std::round(800 * h / w_)) << "\">\n";
  o << "<rect x=\"0\" y=\"0\" width=\"" << L(w_) << "\" height=\"" << L(h)
    << "\" fill=\"#ffffff\"/>\n";
  o << body_.str() << legend << "</svg>\n";
  return o.str();
}

}  // namespace

std::string Svg(const TJGdata& jg, const DrawOptions& opt) {
  return Picture(jg, opt).Document();
}

}  // namespace k274host
