// What the writer sends is what a reader of the exchange file gets back.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "common/MyFunc.h"
#include "exchange/JwwGaibu.h"
#include "tests/support/TestFiles.h"

using testfiles::U16;

namespace {

// Numbers travel as 15 significant digits.
void ExpectNum(double got, double sent) {
  // The tolerance is relative, so 6e23 may be off by about 6e9 but a sent zero must come back as
  // exactly zero. Rounding to 15 digits shifts a value by at most 5e-15 of its size, which leaves
  // about a factor of two to spare.
  EXPECT_NEAR(got, sent, 1e-14 * std::fabs(sent)) << "sent " << sent;
}

// IPNo has no parameter because it is expected to be 0 in each record compared here. The arguments
// follow the order of the setters in the cases: layer group, layer, colour, line type, width,
// attribute bits.
void ExpectAtt(const TJwwEntAttr& got, int32_t lgrp, int32_t lay, int32_t col, int32_t ltp,
               int32_t wid, int32_t attr) {
  EXPECT_EQ(got.IPNo, 0);
  EXPECT_EQ(got.LGrp, lgrp);
  EXPECT_EQ(got.Lay, lay);
  EXPECT_EQ(got.Col, col);
  EXPECT_EQ(got.Ltp, ltp);
  EXPECT_EQ(got.Wid, wid);
  EXPECT_EQ(got.Attr, attr);
}

// The kind of each entity in sending order, taken from EntNo, which interleaves the per-kind
// arrays. EntN bounds the loop, not the size of the vector.
std::vector<int32_t> Kinds(const TJGdata& r) {
  std::vector<int32_t> k;
  for (int32_t i = 0; i < r.EntN; ++i) k.push_back(r.EntNo[static_cast<size_t>(i)].yn);
  return k;
}

// Numbers whose decimals run past 15 digits, and both number forms.
const double kX = 1.0 / 3;
// Has 18 digits; with 15 it becomes -123456.789012346, about 3e-10 away, inside the 1.2e-9 that
// ExpectNum allows.
const double kY = -123456.789012345678;
const double kBig = 6.02214076e23;
const double kSmall = -1.23456789012345678e-7;

// One round trip: emit fills the writer, kinds is the expected entity order, and check looks at
// the records. The check runs after the kinds have matched, so it may index the record arrays
// without testing their counts.
struct Case {
  const char* name;
  std::function<void(TJGdata&)> emit;  // after S_Init, WidF true
  std::vector<int32_t> kinds;
  std::function<void(const TJGdata&)> check;
};

const Case kCases[] = {
    {"line",
     [](TJGdata& w) {
       // Each attribute gets a different value where possible, so a mix-up of two fields shows in
       // ExpectAtt.
       w.S_LGrp(1);
       w.S_Lay(2);
       w.S_Col(3, 0);
       w.S_Ltp(4, 0);
       w.S_Wid(5);
       w.S_Attr(3);
       w.S_Line(kX, kY, kBig, kSmall);
     },
     {kEntLine},
     [](const TJGdata& r) {
       const TJwwEntLine& l = r.EntLine[0];
       ExpectAtt(l.att, 1, 2, 3, 4, 5, 3);
       EXPECT_EQ(l.CrvNo, 0);
       ExpectNum(l.x1, kX);
       ExpectNum(l.y1, kY);
       ExpectNum(l.x2, kBig);
       ExpectNum(l.y2, kSmall);
     }},
    {"polylines",
     [](TJGdata& w) {
       w.S_LGrp(10);
       w.S_Lay(15);
       // The two calls give segments, (0, 0)-(1, kX) and (1, kX)-(2, 0), each with its index
       // first. S_PLine then sends both as one curve.
       w.S_PLineSet(0, 0, 1, kX);
       w.S_PLineSet(1, kX, 2, 0);
       w.S_PLine();
       // The second way to make a curve: lines sent between start and end share a number. It must
       // be a new number, 2 after the 1 of the set above, and the line after the end must fall
       // back to 0.
       w.S_PLineStart();
       w.S_Line(5, 5, 6, 6);
       w.S_PLineEnd();
       w.S_Line(7, 7, 8, 8);
     },
     {kEntLine, kEntLine, kEntLine, kEntLine},
     [](const TJGdata& r) {
       // Colour 1, line type 1, width 0 and attribute 0 are what a reader gets when the writer set
       // none of them.
       for (int32_t i = 0; i < 4; ++i) ExpectAtt(r.EntLine[i].att, 10, 15, 1, 1, 0, 0);
       EXPECT_EQ(r.EntLine[0].CrvNo, 1);
       EXPECT_EQ(r.EntLine[1].CrvNo, 1);
       EXPECT_EQ(r.EntLine[2].CrvNo, 2);
       EXPECT_EQ(r.EntLine[3].CrvNo, 0);
       ExpectNum(r.EntLine[1].y1, kX);
       EXPECT_EQ(r.EntLine[2].x1, 5);
     }},
    {"circle and arc",
     [](TJGdata& w) {
       w.S_Col(105, 0);
       w.S_Ltp(31, 0);
       w.S_Wid(30000);
       // 31 has all five bits, 1 + 2 + 4 + 8 + 16, yet the circle is expected with 23: the 8 does
       // not come back in this combination.
       w.S_Attr(31);
       w.S_Circle(kY, kX, kBig);
       // The five flags stand for the bits 1, 2, 4, 8 and 16 in that order, so the first and
       // fourth give 9.
       w.S_Attr(true, false, false, true, false);
       // The end angle literal is closer to 360 than doubles can resolve there, so 360 itself is
       // sent. The radius 2e-10 and the 1e100 force exponents of both signs through the file.
       w.S_Arc(kX, kY, 2e-10, -30.5, 359.999999999999999, kSmall, 1e100);
     },
     {kEntCircle, kEntArc},
     [](const TJGdata& r) {
       const TJwwEntCircle& c = r.EntCirc[0];
       ExpectAtt(c.att, 0, 0, 105, 31, 30000, 1 | 2 | 4 | 16);
       ExpectNum(c.cx, kY);
       ExpectNum(c.cy, kX);
       ExpectNum(c.cr, kBig);
       const TJwwEntArc& a = r.EntArc[0];
       ExpectAtt(a.att, 0, 0, 105, 31, 30000, 1 | 8);
       ExpectNum(a.cx, kX);
       ExpectNum(a.cy, kY);
       ExpectNum(a.cr, 2e-10);
       ExpectNum(a.sa, -30.5);
       ExpectNum(a.ea, 360);
       ExpectNum(a.he, kSmall);
       ExpectNum(a.ka, 1e100);
     }},
    {"point and mark",
     [](TJGdata& w) {
       w.S_Lay(4);
       // Points and marks take their colour from S_PCol, and it arrives in the same att.Col that
       // lines fill from S_Col.
       w.S_PCol(7, 0);
       w.S_Attr(4);
       w.S_Ten(kX, kY);
       w.S_PCol(103, 0);
       w.S_Mark(kBig, kSmall, 2.5, 45.5, -7);
     },
     {kEntPnt, kEntMark},
     [](const TJGdata& r) {
       const TJwwEntPnt& p = r.EntPnt[0];
       ExpectAtt(p.att, 0, 4, 7, 1, 0, 4);
       ExpectNum(p.px, kX);
       ExpectNum(p.py, kY);
       const TJwwEntMark& m = r.EntMark[0];
       // The mark has attribute 0 although S_Attr(4) was called before the point: an attribute
       // holds for the next entity and is then spent.
       ExpectAtt(m.att, 0, 4, 103, 1, 0, 0);
       ExpectNum(m.px, kBig);
       ExpectNum(m.py, kSmall);
       EXPECT_EQ(m.bai, 2.5);
       EXPECT_EQ(m.ang, 45.5);
       EXPECT_EQ(m.cod, -7);
     }},
    {"texts keep blanks, double quotes and equals signs",
     [](TJGdata& w) {
       w.S_LGrp(3);
       // Kind 0 means explicit sizes: width 2.5, height kX, spacing 0.25 and colour 6, which reads
       // back as the colour of the text itself. The later call with kind 4 carries no sizes of its
       // own.
       w.S_Mjs(0, 2.5, kX, 0.25, 6, 0);
       w.S_Mbs(5);
       w.S_Font(U16("<ＭＳ 明朝>"));
       w.S_Attr(2);
       // The blanks at both ends, the full-width blank, the inner quotes and the equals sign are
       // all characters a tokenizer could eat. The direction (0.6, -0.8) is stored as sent, not
       // added to the position.
       w.S_Text(3, kX, kY, 0.6, -0.8, U16("  a \"b\" = c\u3000日本 "));
       w.S_Mjs(4, 0, 0, 0, 0, 0);
       w.S_Mbs(0);
       w.S_Font(u"<Arial Black>");
       // Starts with a quote and has an equals sign next, so the text itself must not be taken for
       // the opening quote of the command.
       w.S_Text(9, 1, 2, 0, 1, u"\"=\"");
     },
     {kEntText, kEntText},
     [](const TJGdata& r) {
       const TJwwEntText& t = r.EntText[0];
       ExpectAtt(t.att, 3, 0, 6, 1, 0, 2);
       EXPECT_EQ(t.no, 3);
       EXPECT_EQ(t.cc, 5);
       EXPECT_EQ(t.cn, 0);
       EXPECT_EQ(t.mw, 2.5);
       ExpectNum(t.mh, kX);
       EXPECT_EQ(t.md, 0.25);
       ExpectNum(t.x1, kX);
       ExpectNum(t.y1, kY);
       EXPECT_EQ(t.x2, 0.6);
       EXPECT_EQ(t.y2, -0.8);
       EXPECT_EQ(t.fo, U16("<ＭＳ 明朝>"));
       EXPECT_EQ(t.st, U16("  a \"b\" = c\u3000日本 "));
       const TJwwEntText& k = r.EntText[1];
       EXPECT_EQ(k.no, 9);
       EXPECT_EQ(k.cc, 0);
       EXPECT_EQ(k.cn, 4);
       EXPECT_EQ(k.fo, u"<Arial Black>");
       EXPECT_EQ(k.st, u"\"=\"");
     }},
    {"dimensions",
     [](TJGdata& w) {
       w.S_Col(5, 0);
       w.S_Ltp(2, 0);
       w.S_Mjs(7, 0, 0, 0, 0, 0);
       w.S_Mbs(8);
       // An empty text asks for the measured length: (0, 0)-(3, 4) gives "5".
       w.S_Dim(0, 0, 3, 4, kX, kY, 0.6, 0.8, u"");
       w.S_Dim(kY, kX, kBig, kSmall, 1, 2, 0, -1, u" 1 000 = x ");
     },
     {kEntDim, kEntDim},
     [](const TJGdata& r) {
       // A dimension owns its line and text. Were they also counted as separate entities, these
       // two counts would not be zero.
       EXPECT_EQ(r.EntLineN, 0);
       EXPECT_EQ(r.EntTextN, 0);
       const TJwwEntDim& a = r.EntDim[0];
       ExpectAtt(a.lin.att, 0, 0, 5, 2, 0, 0);
       EXPECT_EQ(a.lin.x2, 3);
       EXPECT_EQ(a.lin.y2, 4);
       EXPECT_EQ(a.txt.no, 2);
       EXPECT_EQ(a.txt.cc, 8);
       EXPECT_EQ(a.txt.cn, 7);
       ExpectNum(a.txt.x1, kX);
       ExpectNum(a.txt.y1, kY);
       EXPECT_EQ(a.txt.st, u"5");
       const TJwwEntDim& b = r.EntDim[1];
       ExpectNum(b.lin.x1, kY);
       ExpectNum(b.lin.y1, kX);
       ExpectNum(b.lin.x2, kBig);
       ExpectNum(b.lin.y2, kSmall);
       EXPECT_EQ(b.txt.st, u" 1 000 = x ");
       EXPECT_EQ(b.txt.y2, -1);
     }},
    {"solids",
     [](TJGdata& w) {
       w.S_LGrp(2);
       w.S_Lay(9);
       // The fill colour goes to Color, apart from the pen colour: att.Col reads 10 for these
       // solids whatever the fill is.
       w.S_SCol(0x123456);
       w.S_Attr(1);
       w.S_Solid2(0, 0, kX, kY);
       // Stays in force for the triangle and the quadrangle after it, unlike the attribute, which
       // is spent on the first solid.
       w.S_SColRGB(1, 2, 3);
       w.S_Solid3(0, 0, 1, 0, kX, kY);
       w.S_Solid4(0, 0, 1, 0, 1, 1, kX, kBig);
       w.S_SCol(16777215);
       w.S_SolidC(kX, kY, 5, 0.5, 10, 20, 30, -1);
       // Sent through S_SolidD with 100 as the last argument, this one comes back as kEntSldE and
       // not as a kind of its sender's name.
       w.S_SolidD(kX, kY, 5, -0.5, 10, 20, 30, 100);
       w.S_SolidO(kX, kY, 5, 1, 0, 0, 360, kX);
       w.S_SolidG(kX, kY, 5, 1, 0, 90, 180, 4.5);
     },
     {kEntSld2, kEntSld3, kEntSld4, kEntSldC, kEntSldE, kEntSldO, kEntSldG},
     [](const TJGdata& r) {
       const TJwwEntSld2& s2 = r.EntSld2[0];
       ExpectAtt(s2.att, 2, 9, 10, 1, 0, 1);
       EXPECT_EQ(s2.Color, 0x123456);
       ExpectNum(s2.x2, kX);
       ExpectNum(s2.y2, kY);
       const TJwwEntSld3& s3 = r.EntSld3[0];
       ExpectAtt(s3.att, 2, 9, 10, 1, 0, 0);
       EXPECT_EQ(s3.Color, MakeRGB(1, 2, 3));
       ExpectNum(s3.y3, kY);
       const TJwwEntSld4& s4 = r.EntSld4[0];
       EXPECT_EQ(s4.Color, MakeRGB(1, 2, 3));
       EXPECT_EQ(s4.y3, 1);
       ExpectNum(s4.x4, kX);
       ExpectNum(s4.y4, kBig);
       const TJwwEntSldC& c = r.EntSldC[0];
       EXPECT_EQ(c.Color, 16777215);
       ExpectNum(c.cx, kX);
       ExpectNum(c.cy, kY);
       EXPECT_EQ(c.cr, 5);
       EXPECT_EQ(c.he, 0.5);
       EXPECT_EQ(c.ka, 10);
       EXPECT_EQ(c.sa, 20);
       EXPECT_EQ(c.da, 30);
       EXPECT_EQ(c.fl, -1);
       EXPECT_EQ(r.EntSldE[0].he, -0.5);
       EXPECT_EQ(r.EntSldE[0].fl, 100);
       ExpectNum(r.EntSldO[0].ri, kX);
       EXPECT_EQ(r.EntSldO[0].da, 360);
       EXPECT_EQ(r.EntSldG[0].ri, 4.5);
       EXPECT_EQ(r.EntSldG[0].sa, 90);
       ExpectAtt(r.EntSldG[0].att, 2, 9, 10, 1, 0, 0);
     }},
    {"area and the last attribute bits",
     [](TJGdata& w) {
       // The area fields are input on the writer and output on the reader, so the same four
       // members are set here and compared below. The area adds no entity, which is why the kinds
       // hold just the point.
       w.AreaX1 = kX;
       w.AreaY1 = kY;
       w.AreaX2 = kBig;
       w.AreaY2 = kSmall;
       w.S_Area();
       w.S_Attr(8);
       w.S_Ten(1, 1);
     },
     {kEntPnt},
     [](const TJGdata& r) {
       ExpectNum(r.AreaX1, kX);
       ExpectNum(r.AreaY1, kY);
       ExpectNum(r.AreaX2, kBig);
       ExpectNum(r.AreaY2, kSmall);
       EXPECT_EQ(r.EntPnt[0].att.Attr, 8);
     }},
    // Nothing a caller passes in a text or comment may turn into commands.
    {"line breaks and closing quotes stay inside their line",
     [](TJGdata& w) {
       // The CR LF pair becomes one blank. Left in place, the rest "0 0 5 5" would stand on its
       // own line and be read as a line entity, which the expected kinds would expose.
       w.S_Text(0, 0, 0, 1, 0, u"a\r\n0 0 5 5");
       w.S_Dim(0, 0, 3, 4, 0, 0, 1, 0, u"1\n0 0 9 9");
       // A comment leaves no record, so its check is indirect: "pt 1 2" on a line of its own would
       // add a point to the kinds.
       w.S_Comment(u"x y\rpt 1 2");
       w.S_Comment(u"say \"hi\"");
       w.S_Line(1, 2, 3, 4);
     },
     {kEntText, kEntDim, kEntLine},
     [](const TJGdata& r) {
       EXPECT_EQ(r.EntText[0].st, u"a 0 0 5 5");
       EXPECT_EQ(r.EntDim[0].txt.st, u"1 0 0 9 9");
       EXPECT_EQ(r.EntLine[0].x1, 1);
       EXPECT_EQ(r.EntLine[0].y2, 4);
     }},
};

// Runs each case in both encodings, since text bytes differ between them while the records must
// not.
TEST(RoundTrip, EveryCommandThroughTheFile) {
  for (const bool utf8 : {true, false}) {
    for (const Case& c : kCases) {
      SCOPED_TRACE(std::string(c.name) + (utf8 ? " (UTF-8)" : " (ANSI)"));
      TJGdata w;
      w.MojiCode = utf8;
      // Must be set before the cases send anything, because they expect the widths from S_Wid to
      // arrive.
      w.WidF = true;
      w.S_Init();
      c.emit(w);
      const std::u16string fn = testfiles::FreshDir() + u"JWC_TEMP.TXT";
      w.SaveTempFile(fn);

      TJGdata r;
      r.OpenTempFile(fn);
      // The reader was not told the encoding; it has to find it from the file.
      EXPECT_EQ(r.MojiCode, utf8);
      EXPECT_EQ(Kinds(r), c.kinds);
      // EXPECT_EQ above does not stop the test, so this guard keeps check from indexing records
      // that never arrived.
      if (Kinds(r) == c.kinds) c.check(r);
    }
  }
}

}  // namespace
