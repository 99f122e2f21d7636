/*
 * Checks that moving, turning, scaling and mirroring change the records of a drawing correctly.
 * Generate fills a drawing with repeatable pseudo-random entities, Transform changes it in place,
 * and ExpectClose compares two drawings entity by entity through the numbers, texts and codes that
 * the ShapeOf overloads extract. On that base the tests check properties: an inverse or a second
 * mirroring restores the drawing, a rotation keeps lengths, and a changed drawing survives being
 * written and read. The remaining tests compare small drawings and single points with answers
 * worked out by hand.
 */
#include "exchange/Transform.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include "common/MyFunc.h"
#include "exchange/EntityKinds.h"
#include "exchange/JwwGaibu.h"
#include "tests/exchange/SentLines.h"
#include "tests/support/ReadLines.h"
#include "tests/support/TestFiles.h"

using jwwgaibu::Similarity;
using testfiles::U16;
using testfiles::U8;

namespace {

// An absolute tolerance, wide enough for the rounding of two transforms or of 15 written digits on
// coordinates in the hundreds.
constexpr double kClose = 1e-9;

// The numbers of a record that a transform may change, and its texts.
struct Shape {
  // Compared within kClose, in the order in which ShapeOf adds them; the field number in a failure
  // message is an index into this list.
  std::vector<double> n;
  std::vector<std::u16string> s;
  // Codes and kinds, compared exactly together with the texts.
  std::vector<int32_t> i;
};

void Add(Shape& sh, std::initializer_list<double> v) {
  sh.n.insert(sh.n.end(), v);
}

Shape ShapeOf(const TJwwEntLine& r) {
  Shape s;
  Add(s, {r.x1, r.y1, r.x2, r.y2});
  return s;
}
Shape ShapeOf(const TJwwEntCircle& r) {
  Shape s;
  Add(s, {r.cx, r.cy, r.cr});
  return s;
}
Shape ShapeOf(const TJwwEntArc& r) {
  Shape s;
  Add(s, {r.cx, r.cy, r.cr, r.sa, r.ea, r.he, r.ka});
  return s;
}
// x2 and y2 are the direction of the text, so a move must leave them alone while a turn changes
// them. The kind cn is included, and a scaling may set it to 0.
Shape ShapeOf(const TJwwEntText& r) {
  Shape s;
  Add(s, {r.x1, r.y1, r.x2, r.y2, r.mw, r.mh, r.md});
  s.s = {r.st};
  s.i = {r.no, r.cn};
  return s;
}
Shape ShapeOf(const TJwwEntPnt& r) {
  Shape s;
  Add(s, {r.px, r.py});
  return s;
}
Shape ShapeOf(const TJwwEntMark& r) {
  Shape s;
  Add(s, {r.px, r.py, r.bai, r.ang});
  s.i = {r.cod};
  return s;
}
// The line's four numbers come first, then the seven of the text, so field 4 in a message is the x
// of the text.
Shape ShapeOf(const TJwwEntDim& r) {
  Shape s = ShapeOf(r.lin);
  const Shape t = ShapeOf(r.txt);
  s.n.insert(s.n.end(), t.n.begin(), t.n.end());
  s.s = t.s;
  s.i = t.i;
  return s;
}
Shape ShapeOf(const TJwwEntBlk& r) {
  Shape s;
  Add(s, {r.px, r.py});
  return s;
}
Shape ShapeOf(const TJwwEntSld2& r) {
  Shape s;
  Add(s, {r.x1, r.y1, r.x2, r.y2});
  return s;
}
Shape ShapeOf(const TJwwEntSld3& r) {
  Shape s;
  Add(s, {r.x1, r.y1, r.x2, r.y2, r.x3, r.y3});
  return s;
}
Shape ShapeOf(const TJwwEntSld4& r) {
  Shape s;
  Add(s, {r.x1, r.y1, r.x2, r.y2, r.x3, r.y3, r.x4, r.y4});
  return s;
}
Shape ShapeOf(const TJwwEntSldC& r) {
  Shape s;
  Add(s, {r.cx, r.cy, r.cr, r.he, r.ka, r.sa, r.da});
  s.i = {r.fl};
  return s;
}
// Adds ri, a length that scales with the radius, where the overload above has the code fl instead.
Shape ShapeOf(const TJwwEntSldD& r) {
  Shape s;
  Add(s, {r.cx, r.cy, r.cr, r.he, r.ka, r.sa, r.da, r.ri});
  return s;
}

// Every entity in order, as kind name and shape.
std::vector<std::pair<std::string, Shape>> Shapes(const TJGdata& d) {
  std::vector<std::pair<std::string, Shape>> out;
  for (const TJwwEntNo& e : d.Order()) {
    // The visitor receives a tag for the kind and the typed record. The name is read from the
    // tag's type, and overload resolution picks the ShapeOf that fits the record.
    jwwgaibu::VisitEnt(d, e, [&](auto k, const auto& r) {
      out.emplace_back(std::string(decltype(k)::name), ShapeOf(r));
    });
  }
  return out;
}

void ExpectClose(const TJGdata& got, const TJGdata& want, const std::string& what) {
  const auto g = Shapes(got), w = Shapes(want);
  // Sizes and kinds are asserted, not just expected, since the loops index both lists with the
  // same k and j.
  ASSERT_EQ(g.size(), w.size()) << what;
  for (size_t k = 0; k < g.size(); ++k) {
    ASSERT_EQ(g[k].first, w[k].first) << what;
    const Shape &a = g[k].second, &b = w[k].second;
    ASSERT_EQ(a.n.size(), b.n.size());
    for (size_t j = 0; j < a.n.size(); ++j) {
      EXPECT_NEAR(a.n[j], b.n[j], kClose)
          << what << ": " << g[k].first << " " << k << " field " << j;
    }
    EXPECT_EQ(a.s, b.s) << what << ": " << g[k].first << " " << k;
    EXPECT_EQ(a.i, b.i) << what << ": " << g[k].first << " " << k;
  }
}

std::string Decimals2(double v) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.2f", v);
  return buf;
}

// Many entities of every kind with varied numbers: arcs circular and
// elliptic, texts of a text kind and of explicit sizes, dimensions whose text
// is the length, the length to two decimals, or a word.
void Generate(TJGdata& d) {
  // The fixed seed makes two calls within a run produce the same drawing. The tests depend on
  // this: they generate an untouched original and a second drawing to transform instead of copying
  // one.
  std::mt19937 gen(274);
  auto u = [&](double lo, double hi) {
    return std::uniform_real_distribution<double>(lo, hi)(gen);
  };
  auto xy = [&] { return u(-500, 500); };
  // Flatness of arcs and round solids: 1 is circular, the others elliptic, with one negative and
  // one above 1. The solids below start at shifted positions so that one round mixes them.
  const double flat[] = {1, 0.5, -0.7, 1.3};
  for (int k = 0; k < 12; ++k) {
    // Even rounds use explicit text sizes and odd rounds kind 3, because a scaling has to treat
    // the two differently.
    d.A_Mjs(k % 2 == 0 ? 0 : 3, u(1, 5), u(1, 5), u(0, 1), 2, 0);
    d.A_Line(xy(), xy(), xy(), xy());
    d.A_Circle(xy(), xy(), u(1, 100));
    d.A_Arc(xy(), xy(), u(1, 100), u(-360, 360), u(-360, 360), flat[k % 4], u(-180, 180));
    d.A_Text(k % 10, xy(), xy(), u(-2, 2), u(0.1, 2), u"文字 " + U16(std::to_string(k)));
    d.A_Ten(xy(), xy());
    d.A_Mark(xy(), xy(), u(0.5, 3), u(-360, 360), k % 8);
    const double x1 = xy(), y1 = xy(), x2 = xy(), y2 = xy();
    // An empty text becomes the exact length, so with the rounded length and the plain word all
    // three ways of labelling take turns.
    const std::string dimText[] = {"", Decimals2(PointDist(x1, y1, x2, y2)), "W1"};
    d.A_Dim(x1, y1, x2, y2, xy(), xy(), u(0.1, 1), u(-1, 1), U16(dimText[k % 3]));
    d.A_Solid2(xy(), xy(), xy(), xy());
    d.A_Solid3(xy(), xy(), xy(), xy(), xy(), xy());
    d.A_Solid4(xy(), xy(), xy(), xy(), xy(), xy(), xy(), xy());
    const int32_t codesC[] = {0, 5, 100, -1};
    d.A_SolidC(xy(), xy(), u(1, 50), flat[k % 4], u(-180, 180), u(-360, 360), u(-360, 360),
               codesC[k % 4]);
    d.A_SolidD(xy(), xy(), u(1, 50), flat[(k + 1) % 4], u(-180, 180), u(-360, 360), u(-360, 360),
               k % 2 == 0 ? 0 : 100);
    d.A_SolidO(xy(), xy(), u(20, 50), flat[(k + 2) % 4], u(-180, 180), u(-360, 360), u(-360, 360),
               u(1, 19));
    d.A_SolidG(xy(), xy(), u(20, 50), flat[(k + 3) % 4], u(-180, 180), u(-360, 360), u(-360, 360),
               u(1, 19));
    // The block reference enters as a line of the exchange format. It is the fifteenth entity of
    // the round.
    testmodels::ReadLines(d, {"BL " + std::to_string(k) + " 7 part"});
  }
}

struct Case {
  std::string name;
  Similarity t;
};

// Covers turns by quarter and by odd angles, a negative scale factor and mirror lines in several
// directions. The last case chains all four operations, so an error in the order of composition
// shows as well.
std::vector<Case> Cases() {
  return {
      {"move", Similarity::Translation(12.5, -7)},
      {"rotate 90 about a point", Similarity::Rotation(90, 10, 20)},
      {"rotate -33.3", Similarity::Rotation(-33.3)},
      {"rotate 270", Similarity::Rotation(270, -5, 5)},
      {"scale 2.5 about a point", Similarity::Scaling(2.5, 3, -4)},
      {"scale -0.5", Similarity::Scaling(-0.5, 1, 1)},
      {"mirror in the x axis", Similarity::Mirror(0, 0, 1, 0)},
      {"mirror in a vertical", Similarity::Mirror(5, 0, 5, 1)},
      {"mirror in a slanted line", Similarity::Mirror(1, 2, 4, -3)},
      {"mirror, rotate, scale, move", Similarity::Mirror(0, 0, 1, 1)
                                          .Then(Similarity::Rotation(17))
                                          .Then(Similarity::Scaling(0.75, 2, 2))
                                          .Then(Similarity::Translation(-3, 8))},
  };
}

TEST(Transform, InverseGivesEveryRecordBack) {
  TJGdata original;
  Generate(original);
  // Twelve rounds of fifteen entities make 180; a rejected entity would otherwise go unnoticed, as
  // it would be absent from both drawings.
  ASSERT_EQ(original.EntN, 12 * 15);
  for (const Case& c : Cases()) {
    TJGdata d;
    Generate(d);
    jwwgaibu::Transform(c.t, d);
    jwwgaibu::Transform(c.t.Inverse(), d);
    // A scaling gives the texts of a text kind explicit sizes; they stay so.
    auto kind = [&](int32_t cn) { return c.t.Factor() != 1.0 && cn >= 1 && cn <= 10 ? 0 : cn; };
    // The kind is checked by itself and then set back to the original. ExpectClose compares kinds
    // exactly and would otherwise report the texts whose kind 3 has rightly become 0.
    for (size_t k = 0; k < static_cast<size_t>(d.EntTextN); ++k) {
      EXPECT_EQ(d.EntText[k].cn, kind(original.EntText[k].cn)) << c.name;
      d.EntText[k].cn = original.EntText[k].cn;
    }
    // The text inside a dimension follows the same rule and needs the same reset.
    for (size_t k = 0; k < static_cast<size_t>(d.EntDimN); ++k) {
      EXPECT_EQ(d.EntDim[k].txt.cn, kind(original.EntDim[k].txt.cn)) << c.name;
      d.EntDim[k].txt.cn = original.EntDim[k].txt.cn;
    }
    ExpectClose(d, original, c.name);
  }
}

TEST(Transform, MirrorTwiceIsTheIdentity) {
  TJGdata original;
  Generate(original);
  for (const Case& c : Cases()) {
    // Leaves the three plain mirrors. The chained case mirrors too, but with its factor of 0.75 a
    // second pass would shrink the drawing further.
    if (!c.t.Mirrors() || c.t.Factor() != 1.0) continue;
    // The doubled transform is composed first and applied once, so this tests Then as well as the
    // mirror itself.
    const Similarity twice = c.t.Then(c.t);
    EXPECT_FALSE(twice.Mirrors());
    TJGdata d;
    Generate(d);
    jwwgaibu::Transform(twice, d);
    ExpectClose(d, original, c.name + ", twice");
  }
}

// Distances between the points of a record, and its radii and sizes.
std::vector<double> Measures(const TJGdata& d) {
  std::vector<double> out;
  auto dist = [&](double x1, double y1, double x2, double y2) {
    out.push_back(std::hypot(x2 - x1, y2 - y1));
  };
  for (const auto& l : d.Lines()) dist(l.x1, l.y1, l.x2, l.y2);
  for (const auto& c : d.Circles()) out.push_back(c.cr);
  // The sweep is used instead of the two angles: a turn adds the same amount to both, so their
  // difference stays.
  for (const auto& a : d.Arcs()) out.insert(out.end(), {a.cr, a.he, a.ea - a.sa});
  // The direction is a vector from the text's own position, so its length comes from x2 and y2
  // alone.
  for (const auto& t : d.Texts()) out.insert(out.end(), {std::hypot(t.x2, t.y2), t.mw, t.mh});
  for (const auto& m : d.Dims()) dist(m.lin.x1, m.lin.y1, m.lin.x2, m.lin.y2);
  for (const auto& s : d.Solids2()) dist(s.x1, s.y1, s.x2, s.y2);
  for (const auto& s : d.Solids3()) {
    dist(s.x1, s.y1, s.x2, s.y2);
    dist(s.x2, s.y2, s.x3, s.y3);
    dist(s.x3, s.y3, s.x1, s.y1);
  }
  // Measures the diagonals, corner 1 to 3 and 2 to 4.
  for (const auto& s : d.Solids4()) {
    dist(s.x1, s.y1, s.x3, s.y3);
    dist(s.x2, s.y2, s.x4, s.y4);
  }
  for (const auto& s : d.SolidsC()) out.insert(out.end(), {s.cr, s.da});
  for (const auto& s : d.SolidsO()) out.insert(out.end(), {s.cr, s.ri, s.da});
  return out;
}

TEST(Transform, RotationKeepsLengthsAndRadii) {
  TJGdata original;
  Generate(original);
  const std::vector<double> before = Measures(original);
  // The tiny angle and the one just short of a full turn would show rounding or a wrong wrap at
  // 360.
  for (const double deg : {90.0, -33.3, 180.0, 1e-3, 359.0}) {
    TJGdata d;
    Generate(d);
    jwwgaibu::Transform(Similarity::Rotation(deg, 40, -60), d);
    const std::vector<double> after = Measures(d);
    ASSERT_EQ(after.size(), before.size());
    for (size_t k = 0; k < after.size(); ++k) EXPECT_NEAR(after[k], before[k], kClose) << deg;
    // This dimension was created with an empty text and so carries its length as digits. The
    // string must match exactly, although the recomputed length may differ in its last bits.
    EXPECT_EQ(d.EntDim[0].txt.st, original.EntDim[0].txt.st);
  }
}

TEST(Transform, TransformedReemissionLoadsBackAsTheTransformedRecords) {
  for (const Case& c : Cases()) {
    TJGdata d;
    Generate(d);
    jwwgaibu::Transform(c.t, d);
    // Starts the output afresh before the changed records are sent; S_EntAll then writes them from
    // the entity arrays.
    d.S_Init();
    d.S_EntAll(jwwgaibu::Overrides{});
    const std::u16string path = testfiles::FreshDir() + u"JWC_TEMP.TXT";
    ASSERT_TRUE(d.SaveTempFile(path));
    TJGdata back;
    ASSERT_TRUE(back.OpenTempFile(path));
    // Blocks are not re-emitted; everything else comes back in order.
    TJGdata want;
    Generate(want);
    jwwgaibu::Transform(c.t, want);
    // Blocks have to go from both places: the count here and the entries in the order below.
    // Otherwise the expected drawing would list twelve entities the file does not hold.
    want.EntBlkN = 0;
    std::vector<TJwwEntNo> order;
    for (const TJwwEntNo& e : want.Order())
      if (e.yn != kEntBlk) order.push_back(e);
    want.EntNo.assign(order.begin(), order.end());
    // Must match the shortened list, since EntN is the number of valid entries.
    want.EntN = static_cast<int32_t>(order.size());
    ExpectClose(back, want, c.name);
  }
}

// Each rule on one record whose answer is worked out by hand.
TEST(Transform, RulesOfEachKind) {
  TJGdata d;
  testmodels::ReadLines(d, {
                               "ci 0 0 10 0 90 1 0",       // circular arc
                               "ci 0 0 10 10 50 0.5 30",   // elliptic arc
                               "cn3",                      //
                               "ch 10 0 1 0 \"A",          // text of kind 3
                               "pt 5 5 2 45 3",            // mark
                               "msg",                      //
                               "0 0 30 40",                //
                               "cs 0 -5 1 0 \"50",         // dimension of its length
                               "sc 1 0 2 1 20 30 60 0",    // circular round solid
                               "so 1 0 2 0.5 20 30 60 1",  // elliptic round solid
                           });
  // Mirror in the y axis, then scale by 2 about the origin.
  const Similarity t = Similarity::Mirror(0, 0, 0, 1).Then(Similarity::Scaling(2));
  EXPECT_TRUE(t.Mirrors());
  // The y axis mirror sends the direction of the x axis to 180 degrees, and a direction a to 180 -
  // a.
  EXPECT_EQ(t.Degrees(), 180);
  jwwgaibu::Transform(t, d);
  d.S_Init();
  d.S_EntAll(jwwgaibu::Overrides{});
  // Points go from (x, y) to (-2x, 2y), so the mark at (5, 5) lands on (-10, 10); its angle
  // becomes 180 - 45 = 135, but its own scale of 2 stays. Both round solids began at tilt 20 plus
  // start 30 and ended at 110. Mirrored, the end becomes the start at 180 - 110 = 70, which is -20
  // + 90 for the circular one and 160 - 90 for the elliptic one.
  EXPECT_EQ(Sent(d),
            (std::vector<std::string>{"lg0", "ly0", "lc1", "lt1",
                                      // start and end exchanged and turned, tilt 0 kept
                                      "ci 0 0 20 90 180 1 0",
                                      // tilt turned 180 - 30, angles negated and exchanged
                                      "ci 0 0 20 -50 -10 0.5 150",
                                      // scaled: explicit sizes of kind 3 (3 by 3), colour 2
                                      "cn0 6 6 0 2", "cc0", "cn\"$<ＭＳ ゴシック>",
                                      "ch -20 0 -1 0 \"", "A", "pn1", "pt -10 10 2 135 3",
                                      // the length 50 becomes 100
                                      "msg", "0 0 -60 80", "cs 0 -10 -1 0 \"", "100",
                                      // sweep 60 kept; circular: start 180 - 90, tilt -20
                                      "sc -2 0 4 1 -20 90 60 0",
                                      // elliptic: tilt 160, start -(30 + 60)
                                      "so -2 0 4 0.5 160 -90 60 2"}));
}

TEST(Transform, CompositionAppliesInOrder) {
  double x = 1, y = 0;
  // The point turns to (0, 1) and then moves to (10, 1). In the other order below it moves to (11,
  // 0) first and turns to (0, 11).
  Similarity::Rotation(90).Then(Similarity::Translation(10, 0)).Point(x, y);
  EXPECT_EQ(x, 10);
  EXPECT_EQ(y, 1);
  x = 1, y = 0;
  Similarity::Translation(10, 0).Then(Similarity::Rotation(90)).Point(x, y);
  // Exact equality needs exact quarter turns: a cosine of 90 degrees left at 6e-17 would make this
  // a tiny number instead of 0.
  EXPECT_EQ(x, 0);
  EXPECT_EQ(y, 11);
  // A rotation after a mirror in the x axis: (1, 0) stays, then turns.
  const Similarity m = Similarity::Mirror(0, 0, 1, 0).Then(Similarity::Rotation(90));
  EXPECT_EQ(m.Degrees(), 90);
  // The mirror makes 30 into -30 and the turn adds 90.
  EXPECT_EQ(m.Angle(30), 60);
  x = 0, y = 1;
  m.Point(x, y);
  // (0, 1) is mirrored to (0, -1), which the quarter turn carries to (1, 0).
  EXPECT_EQ(x, 1);
  EXPECT_EQ(y, 0);
}

TEST(Transform, DimensionTextsOtherThanTheLengthStay) {
  TJGdata d;
  d.A_Dim(0, 0, 50, 50, 0, 0, 1, 0, u"70.71");  // the length to two decimals
  d.A_Dim(0, 0, 50, 50, 0, 0, 1, 0, u"70.8");   // not the length
  d.A_Dim(0, 0, 50, 50, 0, 0, 1, 0, u"W1");
  d.A_Dim(0, 0, 50, 50, 0, 0, 1, 0, u"");  // the exact length
  jwwgaibu::Transform(Similarity::Scaling(2), d);
  // The length 70.7107 matched the text to two decimals, so the doubled length is written with two
  // decimals as well.
  EXPECT_EQ(U8(d.EntDim[0].txt.st), "141.42");
  EXPECT_EQ(U8(d.EntDim[1].txt.st), "70.8");
  EXPECT_EQ(U8(d.EntDim[2].txt.st), "W1");
  // The exact length is rewritten with ten decimals, 141.42135623731 cut to its rounded form.
  EXPECT_EQ(U8(d.EntDim[3].txt.st), "141.4213562373");
}

TEST(Transform, OneEntryOfTheOrder) {
  TJGdata d;
  d.A_Line(0, 0, 1, 0);
  d.A_Line(0, 0, 1, 0);
  // The overload for one entity takes an entry of the order and reports whether that entry names a
  // record. Index 2 lies just past the two lines, so the next call must return false.
  EXPECT_TRUE(jwwgaibu::Transform(Similarity::Translation(0, 5), d, d.EntNo[1]));
  EXPECT_FALSE(jwwgaibu::Transform(Similarity::Translation(0, 5), d, TJwwEntNo{kEntLine, 2}));
  // The first line proves that the other entities were left alone.
  EXPECT_EQ(d.EntLine[0].y1, 0);
  EXPECT_EQ(d.EntLine[1].y1, 5);
}

// A scale factor of 0 could not be inverted, and a mirror line through two equal points has no
// direction. Both requests leave points where they are, with factor 1 and no mirroring.
TEST(Transform, DegenerateRequestsAreTheIdentity) {
  for (const Similarity& t : {Similarity::Scaling(0), Similarity::Mirror(3, 3, 3, 3)}) {
    double x = 2, y = 7;
    t.Point(x, y);
    EXPECT_EQ(x, 2);
    EXPECT_EQ(y, 7);
    EXPECT_EQ(t.Factor(), 1);
    EXPECT_FALSE(t.Mirrors());
  }
}

}  // namespace
