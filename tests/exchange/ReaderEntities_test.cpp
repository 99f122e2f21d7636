/*
 * Feeds command lines to the reader and compares the entities that result. Dump turns the model
 * into one text line per entity, in the order given by EntNo, and adds a line of its own when that
 * index and the counts disagree. The parameterised cases each start from a new TJGdata and pair
 * the lines to read with the whole expected dump. The tests after them look at pending state,
 * storage growth, and pseudo-random input that must leave a consistent model.
 */
#include <gtest/gtest.h>

#include <array>
#include <charconv>
#include <string>
#include <vector>

#include "exchange/EntityKinds.h"
#include "exchange/JwwGaibu.h"
#include "tests/support/CaseNames.h"
#include "tests/support/ReadLines.h"
#include "tests/support/TestFiles.h"

using testfiles::U16;
using testfiles::U8;

using testmodels::ReadLines;

namespace {

// Appends the pieces; plain operator+ chains trip a false -Wrestrict of GCC 12.
template <class... T>
std::string Cat(const T&... pieces) {
  std::string s;
  (s.append(pieces), ...);
  return s;
}

// The shortest digits that read back as the same double, so no rounding hides a difference.
// to_chars adds no terminating zero, hence the end pointer.
std::string N(double v) {
  char buf[32];
  auto r = std::to_chars(buf, buf + sizeof buf, v);
  return std::string(buf, r.ptr);
}

std::string I(int32_t v) {
  return std::to_string(v);
}

std::string Pts(std::initializer_list<double> xy) {
  std::string s;
  for (auto it = xy.begin(); it != xy.end(); it += 2) s += Cat("(", N(it[0]), " ", N(it[1]), ")");
  return s;
}

// After lg2, ly3, lc4, lt5 and lw6 a line shows [0,2,3,4,5,6,0]; the first number comes from hhp
// and the last from the z commands.
std::string Att(const TJwwEntAttr& a) {
  return Cat("[", I(a.IPNo), ",", I(a.LGrp), ",", I(a.Lay), ",", I(a.Col), ",", I(a.Ltp), ",",
             I(a.Wid), ",", I(a.Attr), "]");
}

// The number after c is that of the polyline, 0 outside one. Another entity such as ci, an
// attribute line such as lc2, or # ends the polyline, while hp1 and z1 leave it open.
std::string Line(const TJwwEntLine& l) {
  return Cat("L", Att(l.att), " c", I(l.CrvNo), " ", Pts({l.x1, l.y1, l.x2, l.y2}));
}

// A text takes its size and colour from its character kind, not from lc. With hcw, hch, hcd and
// hcc filled, cn3 picks the third value of each: 3, 13 and 0.3 for m and colour 23, although lc5
// came before. cn0 brings its own values, and cn11, beyond the ten kinds, changes the number but
// keeps the previous size and colour.
std::string Text(const TJwwEntText& t) {
  return Cat("T", Att(t.att), " no", I(t.no), " cc", I(t.cc), " cn", I(t.cn), " m=", N(t.mw), ",",
             N(t.mh), ",", N(t.md), " ", Pts({t.x1, t.y1, t.x2, t.y2}), " fo=", U8(t.fo),
             " st=", U8(t.st));
}

std::string Circular(const char* kind, const TJwwEntAttr& att, int32_t color,
                     std::initializer_list<double> v) {
  std::string s = Cat(kind, Att(att), " ", I(color), " ");
  for (double x : v) s += Cat(N(x), ",");
  s.pop_back();
  return s;
}

// Every entity in EntNo order with every field; also checks that the order
// index and the counts agree.
std::vector<std::string> Dump(const TJGdata& d) {
  using jwwgaibu::EntKind;
  std::vector<std::string> out;
  std::array<int32_t, jwwgaibu::kEntKindLast + 1> seen{};
  // Two kinds can share one record type, so the visitor also receives the kind: the lambdas with
  // auto k tell such kinds apart by k.kind.
  const auto dump = jwwgaibu::Overloaded{
      [&](EntKind<kEntLine>, const TJwwEntLine& l) { out.push_back(Line(l)); },
      [&](EntKind<kEntCircle>, const TJwwEntCircle& c) {
        out.push_back(Cat("C", Att(c.att), " ", N(c.cx), ",", N(c.cy), ",", N(c.cr)));
      },
      [&](EntKind<kEntArc>, const TJwwEntArc& a) {
        out.push_back(Cat("A", Att(a.att), " ", N(a.cx), ",", N(a.cy), ",", N(a.cr), ",", N(a.sa),
                          ",", N(a.ea), ",", N(a.he), ",", N(a.ka)));
      },
      [&](EntKind<kEntText>, const TJwwEntText& t) { out.push_back(Text(t)); },
      [&](EntKind<kEntPnt>, const TJwwEntPnt& p) {
        out.push_back(Cat("P", Att(p.att), " ", Pts({p.px, p.py})));
      },
      [&](EntKind<kEntMark>, const TJwwEntMark& m) {
        out.push_back(Cat("M", Att(m.att), " ", Pts({m.px, m.py}), " ", N(m.bai), ",", N(m.ang),
                          ",", I(m.cod)));
      },
      [&](EntKind<kEntDim>, const TJwwEntDim& m) {
        // The line inside keeps the attributes in force when it was read, the dimension those at
        // its text: with lc4 and z2 read in between, the line shows colour 3 and the dimension 4
        // with flag 2.
        out.push_back(Cat("D", Att(m.att), " ", Line(m.lin), " ", Text(m.txt)));
      },
      [&](EntKind<kEntBlk>, const TJwwEntBlk& b) {
        // A name after an opening quote runs to the end of the line, double spaces included;
        // without the quote it ends at the next space, so name extra gives name.
        out.push_back(Cat("B", Att(b.att), " ", Pts({b.px, b.py}), " ", U8(b.nam)));
      },
      [&](EntKind<kEntSld2>, const TJwwEntSld2& s) {
        // Color is the value given with lc10 and lives apart from the attribute colour: after lc10
        // 1 and lc2 a solid shows attribute 2 but still Color 1.
        out.push_back(Cat("S2", Att(s.att), " ", I(s.Color), " ", Pts({s.x1, s.y1, s.x2, s.y2})));
      },
      [&](EntKind<kEntSld3>, const TJwwEntSld3& s) {
        out.push_back(
            Cat("S3", Att(s.att), " ", I(s.Color), " ", Pts({s.x1, s.y1, s.x2, s.y2, s.x3, s.y3})));
      },
      [&](EntKind<kEntSld4>, const TJwwEntSld4& s) {
        // Coinciding points reduce a solid: sl 0 0 1 0 1 1 0 0 is stored as an S3 without its
        // fourth point. Differences up to 1e-12 count as equal, while 2e-12 keeps points apart.
        out.push_back(Cat("S4", Att(s.att), " ", I(s.Color), " ",
                          Pts({s.x1, s.y1, s.x2, s.y2, s.x3, s.y3, s.x4, s.y4})));
      },
      [&](auto k, const TJwwEntSldC& s) {
        out.push_back(Cat(Circular(k.kind == kEntSldC ? "SC" : "SE", s.att, s.Color,
                                   {s.cx, s.cy, s.cr, s.he, s.ka, s.sa, s.da}),
                          " fl", I(s.fl)));
      },
      [&](auto k, const TJwwEntSldD& s) {
        out.push_back(Cat(Circular(k.kind == kEntSldO ? "SO" : "SG", s.att, s.Color,
                                   {s.cx, s.cy, s.cr, s.he, s.ka, s.sa, s.da}),
                          " ri", N(s.ri)));
      },
  };
  for (int32_t i = 0; i < d.EntN; ++i) {
    const TJwwEntNo e = d.EntNo[i];
    // The range test comes first because yn indexes seen. The entities of a kind must be numbered
    // 0, 1, 2 and so on in this order. VisitEnt stands last, so an entry that fails an earlier
    // test gives only the error line.
    if (e.yn < jwwgaibu::kEntKindFirst || e.yn > jwwgaibu::kEntKindLast ||
        e.no != seen[static_cast<size_t>(e.yn)]++ || !jwwgaibu::VisitEnt(d, e, dump)) {
      out.push_back(Cat("bad EntNo ", I(e.yn), "/", I(e.no)));
    }
  }
  std::array<int32_t, jwwgaibu::kEntKindLast + 1> counts{};
  jwwgaibu::ForEachKind([&](auto k) { counts[k.kind] = d.*decltype(k)::count; });
  if (counts != seen) out.push_back("counts disagree with EntNo");
  return out;
}

struct Case {
  const char* name;
  std::vector<const char*> lines;
  std::vector<std::string> records;
  friend void PrintTo(const Case& c, std::ostream* os) { *os << testcases::CaseName(c.name); }
};

class Entities : public testing::TestWithParam<Case> {};

TEST_P(Entities, Records) {
  TJGdata d;
  ReadLines(d, GetParam().lines);
  EXPECT_EQ(Dump(d), GetParam().records);
}

// Macros and not constants, so that the literals join with the strings around them. FO is the font
// before a command sets one, D0 the attributes before a line changes them.
#define FO "fo=<ＭＳ ゴシック>"
#define D0 "[0,0,0,1,1,0,0]"

// The number of values helps decide what a line becomes: ci with 3 is a circle, with 4, 5 or 6
// nothing at all. pt with 2 is a point, but pt 1 2 3 4 is read as a coordinate line whose first
// word counts as 0, giving (0 1)(2 3). Point and flag serve one entity, so after hhp7 and z1 the
// second line shows zeros again.
INSTANTIATE_TEST_SUITE_P(
    Sequences, Entities,
    testing::Values(
        Case{"Circles",
             {"ci 1 2 3", "ci 4 5 0", "ci a b c", "ci 1 2 3 4", "ci 1 2 3 4 5", "ci 1 2 3 4 5 6"},
             {"C" D0 " 1,2,3", "C" D0 " 4,5,0", "C" D0 " 0,0,0"}},
        Case{"Arc", {"ci 1 2 3 4 5 6 7 99"}, {"A" D0 " 1,2,3,4,5,6,7"}},
        Case{"PointsAndMarks",
             {"lc3", "pn4", "pt 1 2", "pt 1 2 3 4 5.9 6", "pt 1 2 3 4", "pt 1 2 3"},
             {"P[0,0,0,4,1,0,0] (1 2)", "M[0,0,0,4,1,0,0] (1 2) 3,4,0",
              "L[0,0,0,3,1,0,0] c0 (0 1)(2 3)"}},
        Case{"Blocks",
             {"BL 1 2 \"my  block", "BL 3 4 name extra"},
             {"B" D0 " (1 2) my  block", "B" D0 " (3 4) name"}},
        Case{"Attributes",
             {"lg2", "ly3", "lc4", "lt5", "lw6", "1 2 3 4"},
             {"L[0,2,3,4,5,6,0] c0 (1 2)(3 4)"}},
        Case{"BitsAndTieAreUsedOnce",
             {"z2", "ci 0 0 1", "ci 0 0 2", "hhp7", "z1", "1 2 3 4", "5 6 7 8"},
             {"C[0,0,0,1,1,0,2] 0,0,1", "C" D0 " 0,0,2", "L[7,0,0,1,1,0,1] c0 (1 2)(3 4)",
              "L" D0 " c0 (5 6)(7 8)"}},
        Case{"Polylines",
             {"pl", "1 1 2 2", "2 2 3 3", "3 3 4 4", "#", "4 4 5 5", "pl", "5 5 6 6"},
             {"L" D0 " c1 (1 1)(2 2)", "L" D0 " c1 (2 2)(3 3)", "L" D0 " c1 (3 3)(4 4)",
              "L" D0 " c0 (4 4)(5 5)", "L" D0 " c2 (5 5)(6 6)"}},
        Case{"AttributeLineEndsPolyline",
             {"pl", "0 0 1 1", "lc2", "1 1 2 2"},
             {"L" D0 " c1 (0 0)(1 1)", "L[0,0,0,2,1,0,0] c0 (1 1)(2 2)"}},
        Case{"EntityEndsPolylineBitsDoNot",
             {"pl", "0 0 1 1", "z1", "hp1 5 5", "1 1 2 2", "ci 0 0 1", "2 2 3 3"},
             {"L" D0 " c1 (0 0)(1 1)", "L[0,0,0,1,1,0,1] c1 (1 1)(2 2)", "C" D0 " 0,0,1",
              "L" D0 " c0 (2 2)(3 3)"}},
        Case{"TextKinds",
             {"hcw 1 2 3 4 5 6 7 8 9 10", "hch 11 12 13 14 15 16 17 18 19 20",
              "hcd 0.1 0.2 0.3 0.4 0.5 0.6 0.7 0.8 0.9 1", "hcc 21 22 23 24 25 26 27 28 29 30",
              "lc5", "cn3", "cc4", "ch 1 2 3 4 \"a  b\" c", "cn0 1.5 2.5 0.5 7", "c2 5 6 7 8 x",
              "cn11", "cn\"$<F 1>", "cv 0 0 1 0 y z"},
             {"T[0,0,0,23,1,0,0] no0 cc4 cn3 m=3,13,0.3 (1 2)(3 4) " FO " st=a  b\" c",
              "T[0,0,0,7,1,0,0] no9 cc4 cn0 m=1.5,2.5,0.5 (5 6)(7 8) " FO " st=x",
              "T[0,0,0,7,1,0,0] no1 cc4 cn11 m=1.5,2.5,0.5 (0 0)(1 0) fo=<F 1> st=y"}},
        Case{"Dimension",
             {"msg", "lc3", "1 2 3 4", "lc4", "z2", "cs 5 6 7 8 \"100 mm", "1 1 2 2"},
             {"D[0,0,0,4,1,0,2] L[0,0,0,3,1,0,0] c0 (1 2)(3 4) "
              "T[0,0,0,2,1,0,2] no2 cc0 cn1 m=3,3,0 (5 6)(7 8) " FO " st=100 mm",
              "L[0,0,0,4,1,0,0] c0 (1 1)(2 2)"}},
        Case{"DimensionWithoutLineTakesPendingDefault",
             {"msg", "cs 0 0 1 0 t"},
             {"D" D0 " L" D0 " c0 (0 0)(1 0) T[0,0,0,2,1,0,0] no2 cc0 cn1 m=3,3,0 "
              "(0 0)(1 0) " FO " st=t"}},
        Case{"LaterDimensionLineReplacesEarlier",
             {"pl", "msg", "1 1 1 1", "2 2 2 2", "cs 0 0 1 0 t"},
             {"D" D0 " L" D0 " c0 (2 2)(2 2) T[0,0,0,2,1,0,0] no2 cc0 cn1 m=3,3,0 "
              "(0 0)(1 0) " FO " st=t"}},
        Case{"CsWithoutMsgIsText",
             {"cs 1 2 3 4 t"},
             {"T[0,0,0,2,1,0,0] no2 cc0 cn1 m=3,3,0 (1 2)(3 4) " FO " st=t"}},
        Case{
            "OtherTextEndsDimension",
            {"msg", "1 2 3 4", "ch 0 0 1 0 t", "5 6 7 8", "cs 0 0 1 0 u"},
            {"T[0,0,0,2,1,0,0] no0 cc0 cn1 m=3,3,0 (0 0)(1 0) " FO " st=t", "L" D0 " c0 (5 6)(7 8)",
             "T[0,0,0,2,1,0,0] no2 cc0 cn1 m=3,3,0 (0 0)(1 0) " FO " st=u"}},
        Case{"DimensionWhoseTextNeverComes", {"msg", "1 2 3 4", "cs 1 2 3 4", "z1"}, {}},
        Case{"ThreePointSolids",
             {"lc10 65280", "sl 1 2 3 4", "sl 0 0 0 0 5 5", "sl 0 0 1e-12 -1e-12 5 5",
              "sl 0 0 2e-12 0 5 5", "sl 0 0 5 5 5 5", "sl 0 0 5 5 0 0"},
             {"S2[0,0,0,10,1,0,0] 65280 (1 2)(3 4)", "S2[0,0,0,10,1,0,0] 65280 (0 0)(5 5)",
              "S2[0,0,0,10,1,0,0] 65280 (0 0)(5 5)", "S3[0,0,0,10,1,0,0] 65280 (0 0)(2e-12 0)(5 5)",
              "S2[0,0,0,10,1,0,0] 65280 (0 0)(5 5)", "S3[0,0,0,10,1,0,0] 65280 (0 0)(5 5)(0 0)"}},
        Case{"FourPointSolids",
             {"lc10 1", "lc2", "sl 1 1 1 1 1 1 4 4", "sl 1 1 1 1 1 1 1 1", "sl 0 0 2 2 2 2 2 2",
              "sl 0 0 0 0 3 3 3 3", "sl 0 0 1 0 1 1 0 0", "sl 0 0 1 0 1 1 1 1",
              "sl 0 0 1 0 0 0 1 1", "sl 0 0 1 0 1 0 1 1", "sl 0 0 0 0 1 0 1 1",
              "sl 0 0 1 0 1 1 0 1 9 9", "sl 0 0 1 0 1 0 0 0", "sl 0 0 0 0 0 0 5e-13 0"},
             {"S2[0,0,0,2,1,0,0] 1 (1 1)(4 4)", "S2[0,0,0,2,1,0,0] 1 (1 1)(1 1)",
              "S2[0,0,0,2,1,0,0] 1 (0 0)(2 2)", "S2[0,0,0,2,1,0,0] 1 (0 0)(3 3)",
              "S3[0,0,0,2,1,0,0] 1 (0 0)(1 0)(1 1)", "S3[0,0,0,2,1,0,0] 1 (0 0)(1 0)(1 1)",
              "S3[0,0,0,2,1,0,0] 1 (0 0)(1 0)(1 1)", "S3[0,0,0,2,1,0,0] 1 (0 0)(1 0)(1 1)",
              "S3[0,0,0,2,1,0,0] 1 (0 0)(1 0)(1 1)", "S4[0,0,0,2,1,0,0] 1 (0 0)(1 0)(1 1)(0 1)",
              "S3[0,0,0,2,1,0,0] 1 (0 0)(1 0)(1 0)", "S2[0,0,0,2,1,0,0] 1 (0 0)(5e-13 0)"}},
        Case{"CircularSolids",
             {"lc10 7", "sc 1 2 3 4 5 6 7 8", "se 1 2 3 4 5 6 7 -1 x", "so 1 2 3 4 5 6 7 8.5",
              "sg 1 2 3 4 5 6 7 0.25", "sc 1 2 3 4 5 6 7"},
             {"SC[0,0,0,10,1,0,0] 7 1,2,3,4,5,6,7 fl8", "SE[0,0,0,10,1,0,0] 7 1,2,3,4,5,6,7 fl-1",
              "SO[0,0,0,10,1,0,0] 7 1,2,3,4,5,6,7 ri8.5",
              "SG[0,0,0,10,1,0,0] 7 1,2,3,4,5,6,7 ri0.25"}}),
    testing::PrintToStringParamName());

TEST(EntitiesText, CommandCodes) {
  const char* words[] = {"ch", "cv", "cs", "cr", "co", "cp", "ct", "ck", "cz", "c2"};
  TJGdata d;
  for (const char* w : words) ReadLines(d, {std::string(w) + " 0 0 1 0 t"});
  ASSERT_EQ(d.EntTextN, 10);
  // The position in words is the code itself, so c2, the last, must give 9.
  for (int32_t k = 0; k < 10; ++k) EXPECT_EQ(d.EntText[k].no, k) << words[k];
}

// After msg a coordinate line goes to EntSunLine, with the group, point and flag then in force but
// polyline number 0 despite the open pl. The plain text ch ends the dimension without creating
// one, and the line is not appended.
TEST(EntitiesDimension, PendingLineTakesAttributesAndStaysWhenTextIsPlain) {
  TJGdata d;
  ReadLines(d, {"pl", "lg1", "hhp4", "z8", "msg", "z3", "1 2 3 4", "ch 0 0 1 0 t"});
  EXPECT_EQ(d.EntLineN, 0);
  EXPECT_EQ(d.EntDimN, 0);
  EXPECT_EQ(Line(d.EntSunLine), "L[4,1,0,1,1,0,4] c0 (1 2)(3 4)");
  // The dimension is over: the next coordinate line is a line of its own.
  ReadLines(d, {"5 6 7 8"});
  EXPECT_EQ(d.EntLineN, 1);
  EXPECT_EQ(Line(d.EntSunLine), "L[4,1,0,1,1,0,4] c0 (1 2)(3 4)");
}

TEST(EntitiesGrowth, ThousandsOfLinesKeepOrderAndChunkedStorage) {
  TJGdata d;
  for (int32_t i = 0; i < 2500; ++i) {
    ReadLines(d, {std::to_string(i) + " 0 0 0"});
    if (i % 1000 == 500) ReadLines(d, {"ci 0 0 1"});
  }
  EXPECT_EQ(d.EntLineN, 2500);
  EXPECT_EQ(d.EntLine.size(), 3000u);
  EXPECT_EQ(d.EntN, 2502);
  EXPECT_EQ(d.EntNo[501].yn, kEntCircle);
  EXPECT_EQ(d.EntNo[502].no, 501);
  EXPECT_EQ(d.EntLine[2499].x1, 2499.0);
  EXPECT_EQ(Dump(d).size(), 2502u);  // order index and counts agree
}

// Lines built from pieces of commands, numbers, quotes and odd characters:
// whatever they say, the model stays consistent and every index in range.
TEST(EntitiesMalformed, NoiseKeepsModelConsistent) {
  const char16_t* const pieces[] = {
      u"ci",     u"sl",     u"sc",    u"so",  u"pt",    u"BL",    u"cs",     u"ch",
      u"msg",    u"pl",     u"#",     u"lg",  u"lgF",   u"lyz",   u"ly9",    u"lc10",
      u"lgn",    u"lyn",    u"cn",    u"cn0", u"cn$",   u"cc9",   u"z1",     u"z5",
      u"hp",     u"hp99",   u"hp-ci", u"hhp", u"hhpln", u"hs",    u"hrgb",   u"hcw",
      u"hcc",    u"hn",     u"file=", u"1",   u"-2.5",  u"1e308", u"1e999",  u"$FFFFFFFF",
      u"x",      u"\"",     u"=",     u"\t",  u" ",     u"  ",    u"\uFF76", u"\U00020BB7",
      u"\xD800", u"\xDC00", u"\r"};
  const size_t np = sizeof pieces / sizeof pieces[0];
  TJGdata d;
  // A fixed seed and wrapping unsigned arithmetic give the same 20000 lines on every run; the
  // shift drops the low bits, which repeat quickly in such a generator.
  uint32_t seed = 12345;
  auto next = [&seed] { return (seed = seed * 1664525u + 1013904223u) >> 8; };
  for (int32_t line = 0; line < 20000; ++line) {
    std::u16string s;
    const uint32_t n = next() % 14;
    for (uint32_t k = 0; k < n; ++k) {
      s += pieces[next() % np];
      if (next() % 3) s += u' ';
    }
    // The pieces include lone surrogates, which have no valid UTF-8 form, so the UTF-16 line is
    // dispatched directly. One model takes all lines, so unfinished dimensions and polylines carry
    // over.
    JwwDispatchLine(s, &d);
  }
  // Whatever the layer lines said, every entity stands on a layer that is.
  for (const TJwwEntNo& e : d.Order()) {
    jwwgaibu::VisitEnt(d, e, [&](auto, const auto& r) {
      ASSERT_GE(r.att.LGrp, 0);
      ASSERT_LE(r.att.LGrp, 15);
      ASSERT_GE(r.att.Lay, 0);
      ASSERT_LE(r.att.Lay, 15);
    });
  }
  // With no entity at all, the loops over the order and the dump would pass without testing
  // anything.
  EXPECT_GT(d.EntN, 0);
  const std::vector<std::string> dump = Dump(d);
  EXPECT_EQ(static_cast<int32_t>(dump.size()), d.EntN);
  for (const std::string& r : dump) ASSERT_NE(r.rfind("bad", 0), 0u) << r;
  EXPECT_EQ(d.IPoints.size(), 100u);
  int32_t held = 0;
  for (const TJwwIndPoint& p : d.IPoints) held += p.flg;
  // An IPNo of 0 means no point, so slot 0 must stay unset.
  EXPECT_FALSE(d.IPoints[0].flg);
  EXPECT_LE(held, d.IPointN);
}

}  // namespace
