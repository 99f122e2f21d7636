// Circle, arc, text, dimension and solid commands of the output. Degenerate
// figures are dropped without a trace.
#include <cmath>
#include <string>

#include "common/MyFunc.h"
#include "exchange/Geometry.h"
#include "exchange/JwwGaibu.h"
#include "exchange/LineBuilder.h"

namespace {

// Maps a text number to its command word. Numbers outside 1 to 9, 0 included, give "ch ", so the
// table is never read past its end: 9 gives "c2 " and 10 gives "ch ".
std::u16string_view TextKeyword(int32_t no) {
  static constexpr std::u16string_view kKeywords[] = {u"ch ", u"cv ", u"cs ", u"cr ", u"co ",
                                                      u"cp ", u"ct ", u"ck ", u"cz ", u"c2 "};
  return (no >= 1 && no <= 9) ? kKeywords[no] : kKeywords[0];
}

// The command entry of a text: its text follows as the next entry and is
// joined behind the closing double quote when the file is saved.
void SendTextCommand(TJGdata& d, std::u16string_view keyword, double x1, double y1, double x2,
                     double y2, const std::u16string& m) {
  // The entry ends with the opening quote, so the text has to be the very next thing sent;
  // anything in between would be taken for the text.
  LineBuilder(keyword).Num(x1).Num(y1).Num(x2).Num(y2).Raw(u" \"").SendTo(d);
  // A line break inside the text would split the command over several lines of the file, so such a
  // text is flattened first.
  if (HasLineBreak(m))
    d.SendMem(OneLine(m));
  else
    d.SendMem(m);
}

}  // namespace

void TJGdata::S_Circle(double x, double y, double r) {
  // Also drops negative radii, since the test is not on the absolute value.
  if (r <= kTol) return;
  LineBuilder(u"ci ").Num(x).Num(y).Num(r).SendTo(*this);
}

// Shares the word "ci" with S_Circle but sends seven numbers instead of three. Unlike A_Arc, which
// turns a zero h into 1.0, it drops such an arc.
void TJGdata::S_Arc(double x, double y, double r, double sa, double ea, double h, double ka) {
  if (r <= kTol || NearZero(h)) return;
  LineBuilder(u"ci ").Num(x).Num(y).Num(r).Num(sa).Num(ea).Num(h).Num(ka).SendTo(*this);
}

void TJGdata::S_Text(int32_t no, double x1, double y1, double x2, double y2,
                     const std::u16string& m) {
  // (x2, y2) is the text's direction, which must not vanish.
  if (NearZero(x2) && NearZero(y2)) return;
  // Tests a stripped copy only; the text is sent with its blanks.
  if (StripBlanks(m).empty()) return;
  SendTextCommand(*this, TextKeyword(no), x1, y1, x2, y2, m);
}

void TJGdata::S_Dim(double lx1, double ly1, double lx2, double ly2, double tx1, double ty1,
                    double tx2, double ty2, const std::u16string& m) {
  if (SamePoint(lx1, ly1, lx2, ly2)) return;
  if (NearZero(tx2) && NearZero(ty2)) return;
  // A dimension is three parts in fixed order: "msg", the four numbers of its line, then a "cs"
  // text. The numbers carry no word and look like a plain line, so "msg" must come first and
  // nothing may be sent between the parts.
  SendLine(*this, u"msg");
  LineBuilder().Num(lx1).Num(ly1).Num(lx2).Num(ly2).SendTo(*this);
  if (StripBlanks(m).empty())
    SendTextCommand(*this, u"cs ", tx1, ty1, tx2, ty2, DimLengthText(lx1, ly1, lx2, ly2));
  else
    SendTextCommand(*this, u"cs ", tx1, ty1, tx2, ty2, m);
}

// The corner solids share the word "sl" and differ in how many numbers follow: four here, six in
// S_Solid3, eight in S_Solid4.
void TJGdata::S_Solid2(double x1, double y1, double x2, double y2) {
  if (SamePoint(x1, y1, x2, y2)) return;
  LineBuilder(u"sl ").Num(x1).Num(y1).Num(x2).Num(y2).SendTo(*this);
}

void TJGdata::S_Solid3(double x1, double y1, double x2, double y2, double x3, double y3) {
  if (TriangleDegenerate(x1, y1, x2, y2, x3, y3)) return;
  LineBuilder(u"sl ").Num(x1).Num(y1).Num(x2).Num(y2).Num(x3).Num(y3).SendTo(*this);
}

void TJGdata::S_Solid4(double x1, double y1, double x2, double y2, double x3, double y3, double x4,
                       double y4) {
  // On false nothing is sent as a four-point solid. QuadStands may have sent three-point ones
  // through the callback instead, each still subject to the test in S_Solid3.
  if (!QuadStands(x1, y1, x2, y2, x3, y3, x4, y4,
                  [this](auto... corners) { S_Solid3(corners...); })) {
    return;
  }
  LineBuilder(u"sl ").Num(x1).Num(y1).Num(x2).Num(y2).Num(x3).Num(y3).Num(x4).Num(y4).SendTo(*this);
}

void TJGdata::S_SolidC(double x, double y, double r, double h, double ka, double sa, double da,
                       int32_t cod) {
  if (CircularSolidRejected(r, h) || !SolidCCode(cod)) return;
  LineBuilder(u"sc ").Num(x).Num(y).Num(r).Num(h).Num(ka).Num(sa).Num(da).Int(cod).SendTo(*this);
}

// The command word is "se", matching the kEntSldE kind that A_SolidD appends.
void TJGdata::S_SolidD(double x, double y, double r, double h, double ka, double sa, double da,
                       int32_t cod) {
  if (CircularSolidRejected(r, h) || !SolidDCode(cod)) return;
  LineBuilder(u"se ").Num(x).Num(y).Num(r).Num(h).Num(ka).Num(sa).Num(da).Int(cod).SendTo(*this);
}

void TJGdata::S_SolidO(double x, double y, double r, double h, double ka, double sa, double da,
                       double ri) {
  // The check takes ri before h, but the command carries ri as its last number, where "sc" and
  // "se" carry the integer code.
  if (RingSolidRejected(r, ri, h)) return;
  LineBuilder(u"so ").Num(x).Num(y).Num(r).Num(h).Num(ka).Num(sa).Num(da).Num(ri).SendTo(*this);
}

void TJGdata::S_SolidG(double x, double y, double r, double h, double ka, double sa, double da,
                       double ri) {
  if (RingSolidRejected(r, ri, h)) return;
  LineBuilder(u"sg ").Num(x).Num(y).Num(r).Num(h).Num(ka).Num(sa).Num(da).Num(ri).SendTo(*this);
}
