// Circle, arc, text, dimension and solid commands of the output. Degenerate
// figures are dropped without a trace.
#include <cmath>
#include <string>

#include "common/MyFunc.h"
#include "exchange/JwwGaibu.h"
#include "exchange/LineBuilder.h"

namespace {

constexpr double kTol = 1e-10;

bool NearZero(double v) {
  return std::fabs(v) <= kTol;
}

bool Same(double x1, double y1, double x2, double y2) {
  return std::fabs(x2 - x1) < kTol && std::fabs(y2 - y1) < kTol;
}

std::u16string_view TextKeyword(int32_t no) {
  static constexpr std::u16string_view kKeywords[] = {u"ch ", u"cv ", u"cs ", u"cr ", u"co ",
                                                      u"cp ", u"ct ", u"ck ", u"cz ", u"c2 "};
  return (no >= 1 && no <= 9) ? kKeywords[no] : kKeywords[0];
}

// The command entry of a text: its text follows as the next entry and is
// joined behind the closing double quote when the file is saved.
void SendTextCommand(TJGdata& d, std::u16string_view keyword, double x1, double y1, double x2,
                     double y2, const std::u16string& m) {
  LineBuilder(keyword).Num(x1).Num(y1).Num(x2).Num(y2).Raw(u" \"").SendTo(d);
  if (HasLineBreak(m))
    d.SendMem(OneLine(m));
  else
    d.SendMem(m);
}

// The length of a dimension line as its text, to ten decimals.
std::u16string LengthText(double lx1, double ly1, double lx2, double ly2) {
  double len = PointDist(lx1, ly1, lx2, ly2);
  const double scaled = len * 1e10;
  // Beyond 2^52 a double has no digits left below 1e-10 to round away (and
  // the product could overflow).
  if (std::fabs(scaled) < 0x1p52) len = std::floor(scaled + 0.5) / 1e10;
  return FloatToText(len);
}

}  // namespace

void TJGdata::S_Circle(double x, double y, double r) {
  if (r <= kTol) return;
  LineBuilder(u"ci ").Num(x).Num(y).Num(r).SendTo(*this);
}

void TJGdata::S_Arc(double x, double y, double r, double sa, double ea, double h, double ka) {
  if (r <= kTol || NearZero(h)) return;
  LineBuilder(u"ci ").Num(x).Num(y).Num(r).Num(sa).Num(ea).Num(h).Num(ka).SendTo(*this);
}

void TJGdata::S_Text(int32_t no, double x1, double y1, double x2, double y2,
                     const std::u16string& m) {
  // (x2, y2) is the text's direction, which must not vanish.
  if (NearZero(x2) && NearZero(y2)) return;
  if (StripBlanks(m).empty()) return;
  SendTextCommand(*this, TextKeyword(no), x1, y1, x2, y2, m);
}

void TJGdata::S_Dim(double lx1, double ly1, double lx2, double ly2, double tx1, double ty1,
                    double tx2, double ty2, const std::u16string& m) {
  if (Same(lx1, ly1, lx2, ly2)) return;
  if (NearZero(tx2) && NearZero(ty2)) return;
  SendLine(*this, u"msg");
  LineBuilder().Num(lx1).Num(ly1).Num(lx2).Num(ly2).SendTo(*this);
  if (StripBlanks(m).empty())
    SendTextCommand(*this, u"cs ", tx1, ty1, tx2, ty2, LengthText(lx1, ly1, lx2, ly2));
  else
    SendTextCommand(*this, u"cs ", tx1, ty1, tx2, ty2, m);
}

void TJGdata::S_Solid2(double x1, double y1, double x2, double y2) {
  if (Same(x1, y1, x2, y2)) return;
  LineBuilder(u"sl ").Num(x1).Num(y1).Num(x2).Num(y2).SendTo(*this);
}

void TJGdata::S_Solid3(double x1, double y1, double x2, double y2, double x3, double y3) {
  if (Same(x1, y1, x2, y2) || Same(x2, y2, x3, y3) || Same(x3, y3, x1, y1)) return;
  LineBuilder(u"sl ").Num(x1).Num(y1).Num(x2).Num(y2).Num(x3).Num(y3).SendTo(*this);
}

void TJGdata::S_Solid4(double x1, double y1, double x2, double y2, double x3, double y3, double x4,
                       double y4) {
  // A repeated corner leaves a triangle, except where the repeat is a diagonal
  // (P1 = P3, P2 = P4), which leaves no area worth a command.
  if (Same(x1, y1, x2, y2)) return S_Solid3(x1, y1, x3, y3, x4, y4);
  if (Same(x1, y1, x3, y3)) return;
  if (Same(x1, y1, x4, y4)) return S_Solid3(x1, y1, x2, y2, x3, y3);
  if (Same(x2, y2, x3, y3)) return S_Solid3(x1, y1, x2, y2, x4, y4);
  if (Same(x2, y2, x4, y4)) return;
  if (Same(x3, y3, x4, y4)) return S_Solid3(x1, y1, x2, y2, x3, y3);
  LineBuilder(u"sl ").Num(x1).Num(y1).Num(x2).Num(y2).Num(x3).Num(y3).Num(x4).Num(y4).SendTo(*this);
}

void TJGdata::S_SolidC(double x, double y, double r, double h, double ka, double sa, double da,
                       int32_t cod) {
  if (r <= kTol || NearZero(h)) return;
  if (cod != 0 && cod != 5 && cod != 100 && cod != -1) return;
  LineBuilder(u"sc ").Num(x).Num(y).Num(r).Num(h).Num(ka).Num(sa).Num(da).Int(cod).SendTo(*this);
}

void TJGdata::S_SolidD(double x, double y, double r, double h, double ka, double sa, double da,
                       int32_t cod) {
  if (r <= kTol || NearZero(h)) return;
  if (cod != 0 && cod != 100) return;
  LineBuilder(u"se ").Num(x).Num(y).Num(r).Num(h).Num(ka).Num(sa).Num(da).Int(cod).SendTo(*this);
}

void TJGdata::S_SolidO(double x, double y, double r, double h, double ka, double sa, double da,
                       double ri) {
  if (r <= kTol || ri <= kTol || !(ri < r - kTol) || NearZero(h)) return;
  LineBuilder(u"so ").Num(x).Num(y).Num(r).Num(h).Num(ka).Num(sa).Num(da).Num(ri).SendTo(*this);
}

void TJGdata::S_SolidG(double x, double y, double r, double h, double ka, double sa, double da,
                       double ri) {
  if (r <= kTol || ri <= kTol || !(ri < r - kTol) || NearZero(h)) return;
  LineBuilder(u"sg ").Num(x).Num(y).Num(r).Num(h).Num(ka).Num(sa).Num(da).Num(ri).SendTo(*this);
}
