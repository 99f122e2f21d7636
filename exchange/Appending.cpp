// Entities appended by program, and the attributes they take.
//
// The checks mirror those of the drawing output, so what is accepted here is
// never dropped again when it is re-emitted.
#include <cmath>
#include <cstddef>
#include <cstdlib>
#include <type_traits>

#include "common/MyFunc.h"
#include "exchange/AttributeRules.h"
#include "exchange/EntityKinds.h"
#include "exchange/EntityStore.h"
#include "exchange/Geometry.h"
#include "exchange/Internals.h"
#include "exchange/JwwGaibu.h"

// --- current attributes -------------------------------------------------------

void TJGdata::A_LGrp(int32_t lgrp) {
  w_LGrp = lgrp;
}

void TJGdata::A_Lay(int32_t lay) {
  w_Lay = lay;
}

// Only mode 1 sends the number through ConvCol; with any other mode it is taken as given. The
// conversion comes first so that w_Col and its RGB value in aCol stem from the same number.
void TJGdata::A_Col(int32_t col, int32_t mode) {
  if (mode == 1) col = ConvCol(col);
  w_Col = col;
  aCol = ColToRGB(col);
}

// Follows the mode rule of A_Col, but has no RGB value to keep in step.
void TJGdata::A_Ltp(int32_t ltp, int32_t mode) {
  if (mode == 1) ltp = ConvLtp(ltp);
  w_Ltp = ltp;
}

void TJGdata::A_Wid(int32_t wid) {
  w_Wid = WidthRule(*this, wid);
}

// The colour is converted before TextKindRule is given it, and the fields are set only once the
// rule has run. aCol is shared with A_Col and A_PCol, so it holds the RGB value of whichever ran
// last.
void TJGdata::A_Mjs(int32_t mjs, double mw, double mh, double md, int32_t col, int32_t mode) {
  if (mode == 1) col = ConvCol(col);
  TextKindRule(*this, mjs, mw, mh, md, col);
  w_MjsW = mw;
  w_MjsH = mh;
  w_MjsD = md;
  w_MjsC = col;
  w_Mjs = mjs;
  aCol = ColToRGB(col);
}

void TJGdata::A_Mbs(int32_t mbs) {
  w_Mbs = MbsOrZero(mbs);
}

void TJGdata::A_Font(const std::u16string& fnt) {
  w_Font = FontRule(*this, fnt);
}

void TJGdata::A_PCol(int32_t col, int32_t mode) {
  if (mode == 1) col = ConvCol(col);
  w_PtCol = col;
  aCol = ColToRGB(col);
}

// Solids keep their RGB value apart: aSCol repeats w_SlCol, and aCol stays as it was.
void TJGdata::A_SCol(int32_t col) {
  w_SlCol = RGBOrZero(col);
  aSCol = w_SlCol;
}

void TJGdata::A_SColRGB(int32_t r, int32_t g, int32_t b) {
  w_SlCol = PackRGB(r, g, b);
  aSCol = w_SlCol;
}

void TJGdata::A_Attr(int32_t att) {
  w_Attr = AttrBits(att);
}

// --- appenders ------------------------------------------------------------------

void TJGdata::A_Line(double ax1, double ay1, double ax2, double ay2) {
  // Tested before NewEnt, so a line without length leaves no record behind; the other appenders
  // keep this order too.
  if (SamePoint(ax1, ay1, ax2, ay2)) return;
  TJwwEntLine& l = TJGdataInternals::NewEnt<kEntLine>(*this);
  l.x1 = ax1;
  l.y1 = ay1;
  l.x2 = ax2;
  l.y2 = ay2;
}

void TJGdata::A_Ten(double ax, double ay) {
  TJwwEntPnt& p = TJGdataInternals::NewEnt<kEntPnt>(*this);
  // Points and marks take the colour set by A_PCol, whatever A_Col last set.
  p.att.Col = w_PtCol;
  p.px = ax;
  p.py = ay;
}

void TJGdata::A_Mark(double ax, double ay, double abai, double aang, int32_t acod) {
  // Runs ahead of the assignments below, so the record gets bai and cod as they stand after the
  // rule.
  MarkRule(abai, acod);
  TJwwEntMark& m = TJGdataInternals::NewEnt<kEntMark>(*this);
  m.att.Col = w_PtCol;
  m.px = ax;
  m.py = ay;
  m.bai = abai;
  m.ang = aang;
  m.cod = acod;
}

void TJGdata::A_Circle(double ax, double ay, double ar) {
  // Drops a negative radius as well as one within the tolerance.
  if (ar <= kTol) return;
  TJwwEntCircle& c = TJGdataInternals::NewEnt<kEntCircle>(*this);
  c.cx = ax;
  c.cy = ay;
  c.cr = ar;
}

void TJGdata::A_Arc(double ax, double ay, double ar, double asa, double aea, double ah,
                    double aka) {
  if (ar <= kTol) return;
  // A ratio of 0 does not reject the arc: it is stored as 1.0.
  if (NearZero(ah)) ah = 1.0;
  TJwwEntArc& a = TJGdataInternals::NewEnt<kEntArc>(*this);
  a.cx = ax;
  a.cy = ay;
  a.cr = ar;
  a.sa = asa;
  a.ea = aea;
  a.he = ah;
  a.ka = aka;
}

void TJGdata::A_Text(int32_t ano, double ax1, double ay1, double ax2, double ay2,
                     const std::u16string& am) {
  // Numbers outside 0 to 9 fall back to 0: both -1 and 10 become 0, while 9 stays.
  if (ano < 0 || ano > 9) ano = 0;
  // Both parts must be near zero for the text to be dropped; a direction of (0, 1) is kept.
  if (NearZero(ax2) && NearZero(ay2)) return;
  // The stripped text serves only this test; the record gets the text with its blanks.
  if (StripBlanks(am).empty()) return;
  TJwwEntText& t = TJGdataInternals::NewEnt<kEntText>(*this);
  TJGdataInternals::FillText(*this, t, ano);
  t.x1 = ax1;
  t.y1 = ay1;
  t.x2 = ax2;
  t.y2 = ay2;
  t.st = am;
}

// Appends one record holding both a line and a text, each with attributes of its own. A line
// without length or a text without direction drops the whole dimension.
void TJGdata::A_Dim(double lx1, double ly1, double lx2, double ly2, double tx1, double ty1,
                    double tx2, double ty2, const std::u16string& m) {
  if (SamePoint(lx1, ly1, lx2, ly2)) return;
  if (NearZero(tx2) && NearZero(ty2)) return;
  std::u16string text = m;
  // A blank text does not drop the dimension, as it does in A_Text; DimLengthText makes one from
  // the ends of the line instead.
  if (StripBlanks(text).empty()) text = DimLengthText(lx1, ly1, lx2, ly2);

  TJwwEntDim& d = TJGdataInternals::NewEnt<kEntDim>(*this);
  GetCurAttr(d.lin.att);
  d.lin.CrvNo = 0;
  d.lin.x1 = lx1;
  d.lin.y1 = ly1;
  d.lin.x2 = lx2;
  d.lin.y2 = ly2;
  TJGdataInternals::FillText(*this, d.txt, 2);  // the text line of a dimension is a "cs" line
  d.txt.x1 = tx1;
  d.txt.y1 = ty1;
  d.txt.x2 = tx2;
  d.txt.y2 = ty2;
  d.txt.st = std::move(text);
}

void TJGdata::A_Solid2(double ax1, double ay1, double ax2, double ay2) {
  if (SamePoint(ax1, ay1, ax2, ay2)) return;
  TJGdataInternals::NewCornerSolid<kEntSld2>(*this, ax1, ay1, ax2, ay2);
}

void TJGdata::A_Solid3(double ax1, double ay1, double ax2, double ay2, double ax3, double ay3) {
  if (TriangleDegenerate(ax1, ay1, ax2, ay2, ax3, ay3)) return;
  TJGdataInternals::NewCornerSolid<kEntSld3>(*this, ax1, ay1, ax2, ay2, ax3, ay3);
}

void TJGdata::A_Solid4(double ax1, double ay1, double ax2, double ay2, double ax3, double ay3,
                       double ax4, double ay4) {
  // The callback lets QuadStands append triangles in place of the quadrilateral, each passing the
  // degeneracy test of A_Solid3. A false result therefore means only that no four-cornered record
  // follows, not that nothing was appended.
  if (!QuadStands(ax1, ay1, ax2, ay2, ax3, ay3, ax4, ay4,
                  [this](auto... corners) { A_Solid3(corners...); })) {
    return;
  }
  TJGdataInternals::NewCornerSolid<kEntSld4>(*this, ax1, ay1, ax2, ay2, ax3, ay3, ax4, ay4);
}

void TJGdata::A_SolidC(double ax, double ay, double ar, double ah, double aka, double asa,
                       double ada, int32_t acod) {
  // The code is looked at only when the radius and ah have passed.
  if (CircularSolidRejected(ar, ah) || !SolidCCode(acod)) return;
  TJGdataInternals::NewCircularSolid<kEntSldC>(*this, ax, ay, ar, ah, aka, asa, ada, acod);
}

void TJGdata::A_SolidD(double ax, double ay, double ar, double ah, double aka, double asa,
                       double ada, int32_t acod) {
  if (CircularSolidRejected(ar, ah) || !SolidDCode(acod)) return;
  TJGdataInternals::NewCircularSolid<kEntSldE>(*this, ax, ay, ar, ah, aka, asa, ada, acod);
}

void TJGdata::A_SolidO(double ax, double ay, double ar, double ah, double aka, double asa,
                       double ada, double ari) {
  if (RingSolidRejected(ar, ari, ah)) return;
  // The second radius goes in the last place, where A_SolidC hands over its code.
  TJGdataInternals::NewCircularSolid<kEntSldO>(*this, ax, ay, ar, ah, aka, asa, ada, ari);
}

void TJGdata::A_SolidG(double ax, double ay, double ar, double ah, double aka, double asa,
                       double ada, double ari) {
  if (RingSolidRejected(ar, ari, ah)) return;
  TJGdataInternals::NewCircularSolid<kEntSldG>(*this, ax, ay, ar, ah, aka, asa, ada, ari);
}

namespace {

// Looks only at the type of K::append. A row without that member makes the concept false instead
// of breaking the build inside it. The const is needed because decltype of a constexpr member
// keeps it.
template <class K>
concept HasItsAppender = requires {
  requires std::is_member_function_pointer_v<decltype(K::append)> ||
      std::is_same_v<decltype(K::append), const std::nullptr_t>;
};

// A kind added to the table does not build until its row names its A_
// operation, defined here (or nullptr, when no A_ operation makes one).
constexpr bool EveryKindHasItsAppender() {
  // One kind that fails turns the result false for good. The argument k serves only to carry its
  // type.
  bool all = true;
  jwwgaibu::ForEachKind([&](auto k) { all = all && HasItsAppender<decltype(k)>; });
  return all;
}
static_assert(EveryKindHasItsAppender(), "every kind's row names its A_ operation, defined here");

}  // namespace
