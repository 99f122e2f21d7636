// move: an external transform that moves every entity the host handed over
// by an offset and writes them back, polylines kept.
//
//   move.exe DX DY
//
// The host writes JWC_TEMP.TXT beside the executable and reads the answer
// back from there. A missing or unreadable offset counts as 0.
#include <cstdint>

#include "common/MyFunc.h"
#include "exchange/EntityKinds.h"
#include "exchange/JwwGaibu.h"
#include "exchange/JwwTool.h"

namespace {

struct Offset {
  double dx = 0.0;
  double dy = 0.0;
  void Point(double& x, double& y) const {
    x += dx;
    y += dy;
  }
};

// One overload per record type: a kind left out does not compile. The second
// number pair of a text is its direction, which a move leaves alone.
void Move(const Offset& o, TJwwEntLine& l) {
  o.Point(l.x1, l.y1);
  o.Point(l.x2, l.y2);
}
void Move(const Offset& o, TJwwEntCircle& c) {
  o.Point(c.cx, c.cy);
}
void Move(const Offset& o, TJwwEntArc& a) {
  o.Point(a.cx, a.cy);
}
void Move(const Offset& o, TJwwEntText& t) {
  o.Point(t.x1, t.y1);
}
void Move(const Offset& o, TJwwEntPnt& p) {
  o.Point(p.px, p.py);
}
void Move(const Offset& o, TJwwEntMark& m) {
  o.Point(m.px, m.py);
}
void Move(const Offset& o, TJwwEntDim& m) {
  Move(o, m.lin);
  Move(o, m.txt);
}
void Move(const Offset& o, TJwwEntBlk& b) {
  o.Point(b.px, b.py);
}
void Move(const Offset& o, TJwwEntSld2& s) {
  o.Point(s.x1, s.y1);
  o.Point(s.x2, s.y2);
}
void Move(const Offset& o, TJwwEntSld3& s) {
  o.Point(s.x1, s.y1);
  o.Point(s.x2, s.y2);
  o.Point(s.x3, s.y3);
}
void Move(const Offset& o, TJwwEntSld4& s) {
  o.Point(s.x1, s.y1);
  o.Point(s.x2, s.y2);
  o.Point(s.x3, s.y3);
  o.Point(s.x4, s.y4);
}
void Move(const Offset& o, TJwwEntSldC& s) {
  o.Point(s.cx, s.cy);
}
void Move(const Offset& o, TJwwEntSldD& s) {
  o.Point(s.cx, s.cy);
}

double Arg(int argc, char** argv, int k) {
  return k < argc ? StrToFloatSafe(jwwgaibu::FromUtf8(argv[k])) : 0.0;
}

}  // namespace

int main(int argc, char** argv) {
  const Offset offset{Arg(argc, argv, 1), Arg(argc, argv, 2)};
  const std::u16string fn = jwwgaibu::ExchangeFilePath();
  TJGdata jg;
  jg.OpenTempFile(fn);
  // Each entity once, whatever the order index says about it.
  jwwgaibu::ForEachKind([&](auto k) {
    using K = decltype(k);
    auto& records = jg.*K::array;
    const int32_t n = jg.*K::count;
    for (int32_t i = 0; i < n && static_cast<size_t>(i) < records.size(); ++i) {
      Move(offset, records[static_cast<size_t>(i)]);
    }
  });
  jg.S_Init();
  jg.S_EntAllp(-1, -1, -1, -1, -1, -1, -1, -1);
  jg.SaveTempFile(fn);
  return 0;
}
