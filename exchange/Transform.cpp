// Similarity transforms and each record's rule for them.
#include "exchange/Transform.h"

#include <charconv>
#include <cmath>
#include <numbers>
#include <optional>
#include <string>
#include <tuple>
#include <type_traits>
#include <utility>

#include "common/MyFunc.h"
#include "exchange/EntityKinds.h"
#include "exchange/Geometry.h"
#include "exchange/Internals.h"

namespace jwwgaibu {

namespace {

// Into (-180, 180].
double HalfTurnRange(double deg) {
  // std::remainder rounds the quotient to the nearest whole number, ties to even, so r can be
  // either end of [-180, 180]: 180 stays 180, but 540 gives -180, which the next line moves to
  // 180.
  double r = std::remainder(deg, 360.0);
  if (r <= -180.0) r += 360.0;
  return r;
}

// Whole quarter turns exactly, so that a rotation by 90 leaves no 6e-17
// behind in the answer.
void CosSin(double deg, double& c, double& s) {
  // Reducing first lets the exact comparisons below catch further turns too: 450 and -270 both
  // arrive as 90.
  const double r = HalfTurnRange(deg);
  if (r == 0.0) {
    c = 1.0, s = 0.0;
  } else if (r == 90.0) {
    c = 0.0, s = 1.0;
  } else if (r == 180.0) {
    c = -1.0, s = 0.0;
  } else if (r == -90.0) {
    c = 0.0, s = -1.0;
  } else {
    const double rad = r * std::numbers::pi / 180.0;
    c = std::cos(rad), s = std::sin(rad);
  }
}

double DegreesOf(double c, double s) {
  // The way back from CosSin: on the axes the angle is exact, with no rounding from atan2.
  if (s == 0.0) return c < 0.0 ? 180.0 : 0.0;
  if (c == 0.0) return s < 0.0 ? -90.0 : 90.0;
  return HalfTurnRange(std::atan2(s, c) * 180.0 / std::numbers::pi);
}

// The tilt and start angle of an arc or round solid whose start and end
// (sa, ea) are measured from its tilt. See the header for why a circular one
// keeps its tilt.
void TurnArc(const Similarity& t, double he, double& ka, double& sa, double& ea) {
  const bool m = t.Mirrors();
  // An angle v measured from the x axis goes to a + v, or to a - v under a reflection, which also
  // swaps start and end. With a = 90, ka = 30, sa = 0, ea = 45, the result is ka = 30, sa = 90, ea
  // = 135: the arc from 30 to 75 now runs from 120 to 165. Both new angles are worked out before
  // the old ones are overwritten.
  if (he == 1.0) {
    const double a = t.Degrees();
    const double s = m ? a - ea : a + sa;
    const double e = m ? a - sa : a + ea;
    ka = m ? -ka : ka;
    sa = s, ea = e;
  } else {
    // Here the tilt itself turns. The start and end are measured from it, so a rotation leaves
    // them alone and a reflection negates and swaps them: 10 to 50 becomes -50 to -10.
    ka = t.Angle(ka);
    if (m) {
      const double s = -ea;
      ea = -sa;
      sa = s;
    }
  }
}

// A dimension text that is a plain decimal number: its number of decimals.
std::optional<int> PlainDecimals(std::u16string_view s) {
  // "-12.50" gives 2, "5." gives 0 and ".5" gives 1. An empty text, a lone minus, a second point
  // or any other character, such as a thousands comma or a unit, gives nothing.
  size_t i = 0;
  if (i < s.size() && s[i] == u'-') ++i;
  size_t digits = 0, decimals = 0;
  bool point = false;
  for (; i < s.size(); ++i) {
    if (s[i] >= u'0' && s[i] <= u'9') {
      ++digits;
      if (point) ++decimals;
    } else if (s[i] == u'.' && !point) {
      point = true;
    } else {
      return std::nullopt;
    }
  }
  if (digits == 0 || decimals > 15) return std::nullopt;
  return static_cast<int>(decimals);
}

std::u16string Fixed(double v, int decimals) {
  // Room for the longest case: a double has at most 309 digits before the point, and PlainDecimals
  // allows 15 after it.
  char buf[400];
  const auto r = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::fixed, decimals);
  return r.ec == std::errc{} ? std::u16string(buf, r.ptr) : FloatToText(v);
}

// The text of a dimension after its line went from `before` to `after`.
std::u16string DimText(const std::u16string& st, const TJwwEntLine& before,
                       const TJwwEntLine& after) {
  // The text is rewritten only when it states the old length, either in the form DimLengthText
  // gives or as a plain number; anything else is returned as it was, blanks included.
  const std::u16string bare = StripBlanks(st);
  if (bare == DimLengthText(before.x1, before.y1, before.x2, before.y2)) {
    return DimLengthText(after.x1, after.y1, after.x2, after.y2);
  }
  const auto decimals = PlainDecimals(bare);
  if (!decimals) return st;
  const double was = PointDist(before.x1, before.y1, before.x2, before.y2);
  // "12.35" has unit 0.01, so a line of length 12.3456 matches, being 0.0044 away with 0.005
  // allowed; doubled in size, it then reads "24.69". The tiny extra margin keeps exact halves from
  // failing through rounding.
  const double unit = std::pow(10.0, -*decimals);
  // The length as the text shows it, rounded to its decimals.
  if (std::fabs(StrToFloatSafe(bare) - was) > unit / 2 * (1 + 1e-9)) return st;
  return Fixed(PointDist(after.x1, after.y1, after.x2, after.y2), *decimals);
}

}  // namespace

Similarity Similarity::Translation(double dx, double dy) {
  Similarity r;
  r.tx_ = dx;
  r.ty_ = dy;
  return r;
}

Similarity Similarity::Rotation(double degrees, double cx, double cy) {
  Similarity r;
  double c, s;
  CosSin(degrees, c, s);
  r.degrees_ = degrees;
  r.q00_ = c, r.q01_ = -s, r.q10_ = s, r.q11_ = c;
  // The shift is what brings the centre back to itself: 90 degrees about (2, 1) gives the shift
  // (3, -1), and (2, 1) maps to (2, 1).
  r.tx_ = cx - (c * cx - s * cy);
  r.ty_ = cy - (s * cx + c * cy);
  return r;
}

Similarity Similarity::Scaling(double factor, double cx, double cy) {
  // A factor of zero would have no inverse, so it gives the default transform instead, as does one
  // that is not finite.
  if (factor == 0.0 || !std::isfinite(factor)) return Similarity();
  // A negative factor is a half turn followed by the positive scaling. factor_ thus stays
  // positive, and radii and text sizes multiplied by it keep their sign.
  if (factor < 0.0) return Rotation(180, cx, cy).Then(Scaling(-factor, cx, cy));
  Similarity r;
  r.factor_ = factor;
  r.tx_ = cx - factor * cx;
  r.ty_ = cy - factor * cy;
  return r;
}

Similarity Similarity::Mirror(double x1, double y1, double x2, double y2) {
  const double dx = x2 - x1, dy = y2 - y1;
  const double n = dx * dx + dy * dy;
  // Two equal points define no axis.
  if (n == 0.0 || !std::isfinite(n)) return Similarity();
  // Reflection in a line at angle a: the rotation by 2a after the reflection
  // in the x axis; cos 2a and sin 2a straight from the axis.
  const double c = (dx * dx - dy * dy) / n, s = 2 * dx * dy / n;
  Similarity r;
  r.mirrors_ = true;
  r.degrees_ = DegreesOf(c, s);
  // For the axis from (0, 0) to (1, 1), c = 0 and s = 1, so the matrix swaps x and y and degrees_
  // is 90. The shift below keeps (x1, y1), a point of the axis, where it is.
  r.q00_ = c, r.q01_ = s, r.q10_ = s, r.q11_ = -c;
  r.tx_ = x1 - (c * x1 + s * y1);
  r.ty_ = y1 - (s * x1 - c * y1);
  return r;
}

Similarity Similarity::Then(const Similarity& n) const {
  Similarity r;
  // The result applies this transform first and n second, so the matrix product has n on the left.
  r.factor_ = n.factor_ * factor_;
  r.mirrors_ = n.mirrors_ != mirrors_;
  // A reflection ahead of a rotation turns it the other way.
  r.degrees_ = n.degrees_ + (n.mirrors_ ? -degrees_ : degrees_);
  r.q00_ = n.q00_ * q00_ + n.q01_ * q10_;
  r.q01_ = n.q00_ * q01_ + n.q01_ * q11_;
  r.q10_ = n.q10_ * q00_ + n.q11_ * q10_;
  r.q11_ = n.q10_ * q01_ + n.q11_ * q11_;
  r.tx_ = tx_, r.ty_ = ty_;
  // The combined shift is the image under n of this transform's own shift.
  n.Point(r.tx_, r.ty_);
  return r;
}

Similarity Similarity::Inverse() const {
  Similarity r;
  r.factor_ = 1.0 / factor_;
  r.mirrors_ = mirrors_;
  // A reflection undoes itself, so its angle stays; a rotation is undone by the opposite angle.
  r.degrees_ = mirrors_ ? degrees_ : -degrees_;
  // Q is orthogonal: its inverse is its transpose.
  r.q00_ = q00_, r.q01_ = q10_, r.q10_ = q01_, r.q11_ = q11_;
  double x = -tx_, y = -ty_;
  // Direction uses only the matrix, already set above, so it can serve before the shift of r is
  // known.
  r.Direction(x, y);
  r.tx_ = x * r.factor_;
  r.ty_ = y * r.factor_;
  return r;
}

void Similarity::Point(double& x, double& y) const {
  // Copies, since x is overwritten before y is computed from both.
  const double px = x, py = y;
  x = factor_ * (q00_ * px + q01_ * py) + tx_;
  y = factor_ * (q10_ * px + q11_ * py) + ty_;
}

void Similarity::Direction(double& x, double& y) const {
  const double px = x, py = y;
  x = q00_ * px + q01_ * py;
  y = q10_ * px + q11_ * py;
}

double Similarity::Angle(double degrees) const {
  // The sum is not brought back into one turn, so repeated rotations can go beyond 360.
  return degrees_ + (mirrors_ ? -degrees : degrees);
}

void Transform(const Similarity& t, TJwwEntLine& r) {
  t.Point(r.x1, r.y1);
  t.Point(r.x2, r.y2);
}

void Transform(const Similarity& t, TJwwEntCircle& r) {
  t.Point(r.cx, r.cy);
  r.cr *= t.Factor();
}

void Transform(const Similarity& t, TJwwEntArc& r) {
  t.Point(r.cx, r.cy);
  r.cr *= t.Factor();
  TurnArc(t, r.he, r.ka, r.sa, r.ea);
}

void Transform(const Similarity& t, TJwwEntText& r) {
  t.Point(r.x1, r.y1);
  // x2, y2 are a direction and not a second point: they turn and mirror, but neither shift nor
  // scale.
  t.Direction(r.x2, r.y2);
  const double f = t.Factor();
  r.mw *= f;
  r.mh *= f;
  r.md *= f;
  // A cn from 1 to 10 becomes 0 once mw, mh and md are scaled; a pure shift, turn or reflection
  // keeps it.
  if (f != 1.0 && r.cn >= 1 && r.cn <= 10) r.cn = 0;
}

void Transform(const Similarity& t, TJwwEntPnt& r) {
  t.Point(r.px, r.py);
}

void Transform(const Similarity& t, TJwwEntMark& r) {
  t.Point(r.px, r.py);
  r.ang = t.Angle(r.ang);
}

void Transform(const Similarity& t, TJwwEntDim& r) {
  // The old line has to be copied before it moves, since DimText compares the text with the old
  // length.
  const TJwwEntLine before = r.lin;
  Transform(t, r.lin);
  Transform(t, r.txt);
  r.txt.st = DimText(r.txt.st, before, r.lin);
}

void Transform(const Similarity& t, TJwwEntBlk& r) {
  t.Point(r.px, r.py);
}

void Transform(const Similarity& t, TJwwEntSld2& r) {
  t.Point(r.x1, r.y1);
  t.Point(r.x2, r.y2);
}

void Transform(const Similarity& t, TJwwEntSld3& r) {
  t.Point(r.x1, r.y1);
  t.Point(r.x2, r.y2);
  t.Point(r.x3, r.y3);
}

void Transform(const Similarity& t, TJwwEntSld4& r) {
  t.Point(r.x1, r.y1);
  t.Point(r.x2, r.y2);
  t.Point(r.x3, r.y3);
  t.Point(r.x4, r.y4);
}

void Transform(const Similarity& t, TJwwEntSldC& r) {
  t.Point(r.cx, r.cy);
  r.cr *= t.Factor();
  // The record holds a start and a sweep, while TurnArc wants both ends. The end is only needed
  // for the swap under a reflection; the sweep da stays as it is, because both branches keep end
  // minus start: 30 to 90 mirrored in the x axis becomes -90 to -30, still 60.
  double end = r.sa + r.da;
  TurnArc(t, r.he, r.ka, r.sa, end);
}

void Transform(const Similarity& t, TJwwEntSldD& r) {
  t.Point(r.cx, r.cy);
  r.cr *= t.Factor();
  r.ri *= t.Factor();
  double end = r.sa + r.da;
  TurnArc(t, r.he, r.ka, r.sa, end);
}

bool Transform(const Similarity& t, TJGdata& d, const TJwwEntNo& e) {
  return VisitEnt(d, e, [&](auto, auto& r) { Transform(t, r); });
}

void Transform(const Similarity& t, TJGdata& d) {
  ForEachKind([&](auto k) {
    using K = decltype(k);
    auto& records = d.*K::array;
    const int32_t n = d.*K::count;
    // Bounded by the count and by the array, which can differ; a count of 0 or less transforms
    // nothing, and records beyond the count are left alone.
    for (int32_t i = 0; i < n && static_cast<size_t>(i) < records.size(); ++i) {
      Transform(t, records[static_cast<size_t>(i)]);
    }
  });
}

namespace {

// Builds a tuple type with one array per kind, in the order of the kind numbers.
template <class Seq>
struct KindArrays;
template <int32_t... I>
struct KindArrays<std::integer_sequence<int32_t, I...>> {
  using type = std::tuple<std::remove_cvref_t<decltype(std::declval<TJGdata&>().*
                                                       EntKind<kEntKindFirst + I>::array)>...>;
};

// The tuple is read by position because two kinds can share a record type, which would make a
// lookup by type ambiguous.
template <class Kind>
constexpr size_t Slot(Kind) {
  return static_cast<size_t>(Kind::kind - kEntKindFirst);
}

// Every kind's array as it was, put back when it goes: a transformed
// re-emission leaves the held entities as they were, bit for bit.
class HeldEntities {
 public:
  explicit HeldEntities(TJGdata& d) : d_(d) {
    ForEachKind([&](auto k) { std::get<Slot(k)>(saved_) = d.*decltype(k)::array; });
  }
  ~HeldEntities() {
    // Swapping needs no new memory. The live arrays take over the copied storage, so views or
    // pointers into them taken earlier do not outlive this object. Only the arrays are restored,
    // not the counts.
    ForEachKind([&](auto k) { (d_.*decltype(k)::array).swap(std::get<Slot(k)>(saved_)); });
  }
  HeldEntities(const HeldEntities&) = delete;
  HeldEntities& operator=(const HeldEntities&) = delete;

 private:
  TJGdata& d_;
  KindArrays<std::make_integer_sequence<int32_t, kEntKindCount>>::type saved_;
};

}  // namespace

ReemissionReport Reemit(TJGdata& d, const Reemission& how) {
  ReemissionReport r;
  if (how.prologue) TJGdataInternals::Prologue(d);
  // The epilogue is written even when this stops early; blocksLeftOut is filled in only after a
  // complete run.
  r.stopped = !TJGdataInternals::EmitAll(d, how.overrides, how.polylines);
  if (how.epilogue) TJGdataInternals::Epilogue(d);
  if (!r.stopped) r.blocksLeftOut = TJGdataInternals::BlocksLeftOut(d);
  return r;
}

ReemissionReport Reemit(TJGdata& d, const Similarity& t, const Reemission& how) {
  // Has to come before Transform, so that the copies are the untransformed records; they go back
  // after the emission has finished, or if it throws.
  const HeldEntities held(d);
  Transform(t, d);
  return Reemit(d, how);
}

}  // namespace jwwgaibu
