// Line, polyline, point and mark commands of the output.
#include <algorithm>
#include <cmath>
#include <vector>

#include "exchange/AttributeRules.h"
#include "exchange/Geometry.h"
#include "exchange/JwwGaibu.h"
#include "exchange/LineBuilder.h"

void TJGdata::S_Line(double x1, double y1, double x2, double y2) {
  // A segment whose ends SamePoint takes as equal sends nothing, so callers need not filter out
  // zero-length lines.
  if (SamePoint(x1, y1, x2, y2)) return;
  // No keyword goes out: the reader knows a line by its having exactly four tokens.
  LineBuilder().Num(x1).Num(y1).Num(x2).Num(y2).SendTo(*this);
}

void TJGdata::S_PLineStart() {
  SendLine(*this, u"pl");
}

void TJGdata::S_PLineEnd() {
  SendLine(*this, u"#");
}

// Count and vector grow together, and the new segment goes into the last slot. Nothing is sent
// until S_PLine.
void TJGdata::S_PLineSet(double px1, double py1, double px2, double py2) {
  ++t_PLineN;
  t_PLine.resize(static_cast<size_t>(t_PLineN));
  t_PLine.back() = TJwwPLine{px1, py1, px2, py2};
}

void TJGdata::S_PLine() {
  // The count is public; never read past the segments actually held.
  const size_t n = std::min(static_cast<size_t>(std::max(t_PLineN, 0)), t_PLine.size());
  if (n == 0) return;
  // A lone segment goes out as a plain line; only two or more get the "pl" and "#" around them.
  const bool bracket = n > 1;
  if (bracket) S_PLineStart();
  for (size_t i = 0; i < n; ++i) {
    const TJwwPLine& p = t_PLine[i];
    S_Line(p.x1, p.y1, p.x2, p.y2);
  }
  if (bracket) S_PLineEnd();
}

void TJGdata::S_PLineReset() {
  t_PLineN = 0;
  // Swapping with an empty vector gives the memory back, which clear() would not.
  std::vector<TJwwPLine>().swap(t_PLine);
}

void TJGdata::S_Ten(double x, double y) {
  LineBuilder(u"pt ").Num(x).Num(y).SendTo(*this);
}

void TJGdata::S_Mark(double x, double y, double bai, double ang, int32_t cod) {
  MarkRule(bai, cod);
  LineBuilder(u"pt ").Num(x).Num(y).Num(bai).Num(ang).Int(cod).SendTo(*this);
}
