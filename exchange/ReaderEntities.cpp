// Entity commands of the exchange file: circles, arcs, texts, dimensions,
// points, marks, blocks, solids and coordinate lines.
#include <algorithm>
#include <cmath>
#include <exception>
#include <string>

#include "exchange/EntityStore.h"
#include "exchange/Internals.h"
#include "exchange/JwwGaibu.h"
#include "exchange/Reader.h"
#include "platform/Codecs.h"

namespace {

// The reader's own tolerance: tighter than the writer's, so that what the
// host sent as distinct points stays distinct.
constexpr double kSame = 1e-12;

// Compares each axis by itself rather than the distance, so two points are the same when neither x
// nor y differs by more than 1e-12.
bool Same(JwwReader::P a, JwwReader::P b) {
  return std::fabs(a.x - b.x) <= kSame && std::fabs(a.y - b.y) <= kSame;
}

}  // namespace

template <class Rec>
void JwwReader::Presize(std::vector<Rec>& arr, int32_t n, size_t& firstRead) {
  if (firstRead == 0) firstRead = readBytes + 1;
  const size_t want = static_cast<size_t>(n) + 999;
  if (arr.capacity() >= want || fileBytes == 0) return;
  // The kind's entities so far came from between the block that held the
  // first of them and the block read last: from at least `seen` bytes less
  // one block, which bounds the kind's density from above, and so what the
  // bytes not yet handed on (the rest of the file and at most a block) hold
  // of it. Growing the array once to that, instead of in steps, keeps the
  // copy of a large array (the old and the new one held together) out of
  // the load. A file whose kinds do not come evenly still grows in steps.
  const size_t block = platform::kTextBlockBytes;
  const size_t seen = readBytes + 1 - firstRead;
  if (seen <= 2 * block) return;
  const double density = static_cast<double>(n) / static_cast<double>(seen - block);
  const double rest = static_cast<double>(std::max(fileBytes, readBytes) - readBytes + block);
  // No line of an entity is shorter than seven bytes.
  const double most = std::min(density * rest, rest / 7);
  try {
    ReserveRoom(arr, want + static_cast<size_t>(most));
  } catch (const std::exception&) {
    // Where the system commits all it reserves, a bound that high may be
    // refused: the array then grows in steps, as it would anyway.
  }
}

template <int32_t K>
void JwwReader::Room() {
  using Kind = jwwgaibu::EntKind<K>;
  Presize(d.*Kind::array, d.*Kind::count + 1, firstRead_[K - jwwgaibu::kEntKindFirst]);
  Presize(d.EntNo, d.EntN + 1, firstRead_[jwwgaibu::kEntKindCount]);
}

// Clearing w_CrvFl and w_DimFl here means that a circle, text or solid closes whatever group was
// open. CoordLine does not call this, because its lines have to leave both flags standing.
void JwwReader::EndEntity() {
  d.w_Attr = 0;
  d.w_IPNo = 0;
  d.w_CrvFl = false;
  d.w_DimFl = false;
}

void JwwReader::FillTextFrom(TJwwEntText& t, int32_t code) {
  TJGdataInternals::FillText(d, t, code);
  t.x1 = Num(1);
  t.y1 = Num(2);
  t.x2 = Num(3);
  t.y2 = Num(4);
  t.st = std::u16string(T(5));
}

void JwwReader::Circle(int32_t) {
  Room<kEntCircle>();
  TJwwEntCircle& c = TJGdataInternals::NewEnt<kEntCircle>(d);
  c.cx = Num(1);
  c.cy = Num(2);
  c.cr = Num(3);
  EndEntity();
}

void JwwReader::Arc(int32_t) {
  Room<kEntArc>();
  TJwwEntArc& a = TJGdataInternals::NewEnt<kEntArc>(d);
  a.cx = Num(1);
  a.cy = Num(2);
  a.cr = Num(3);
  a.sa = Num(4);
  a.ea = Num(5);
  a.he = Num(6);
  a.ka = Num(7);
  EndEntity();
}

void JwwReader::Text(int32_t code) {
  if (code == 2 && d.w_DimFl) {
    Room<kEntDim>();
    TJwwEntDim& m = TJGdataInternals::NewEnt<kEntDim>(d);
    m.lin = d.EntSunLine;
    m.lin.CrvNo = 0;
    FillTextFrom(m.txt, 2);
  } else {
    Room<kEntText>();
    FillTextFrom(TJGdataInternals::NewEnt<kEntText>(d), code);
  }
  EndEntity();
}

void JwwReader::Point(int32_t) {
  Room<kEntPnt>();
  TJwwEntPnt& p = TJGdataInternals::NewEnt<kEntPnt>(d);
  p.px = Num(1);
  p.py = Num(2);
  p.att.Col = d.w_PtCol;
  EndEntity();
}

void JwwReader::Mark(int32_t) {
  Room<kEntMark>();
  TJwwEntMark& m = TJGdataInternals::NewEnt<kEntMark>(d);
  m.px = Num(1);
  m.py = Num(2);
  m.att.Col = d.w_PtCol;
  m.bai = Num(3);
  m.ang = Num(4);
  m.cod = Int(5);
  EndEntity();
}

void JwwReader::Block(int32_t) {
  Room<kEntBlk>();
  TJwwEntBlk& b = TJGdataInternals::NewEnt<kEntBlk>(d);
  b.px = Num(1);
  b.py = Num(2);
  b.nam = std::u16string(T(3));
  TJGdataInternals::NoteBlockLine(d, d.EntBlkN - 1, lineNumber);
  EndEntity();
}

void JwwReader::StoreSld2(P a, P b) {
  Room<kEntSld2>();
  TJGdataInternals::NewCornerSolid<kEntSld2>(d, a.x, a.y, b.x, b.y);
}

void JwwReader::StoreSld3(P a, P b, P c) {
  Room<kEntSld3>();
  TJGdataInternals::NewCornerSolid<kEntSld3>(d, a.x, a.y, b.x, b.y, c.x, c.y);
}

void JwwReader::Solid2(int32_t) {
  StoreSld2(Pnt(1), Pnt(2));
  EndEntity();
}

void JwwReader::Solid3(int32_t) {
  const P p1 = Pnt(1), p2 = Pnt(2), p3 = Pnt(3);
  // A repeated neighbouring corner leaves only a segment, stored as a two-point solid: (0,0),
  // (0,0), (5,0) becomes (0,0)-(5,0).
  if (Same(p1, p2)) {
    StoreSld2(p1, p3);
  } else if (Same(p2, p3)) {
    StoreSld2(p1, p2);
  } else {
    StoreSld3(p1, p2, p3);
  }
  EndEntity();
}

void JwwReader::Solid4(int32_t) {
  const P p1 = Pnt(1), p2 = Pnt(2), p3 = Pnt(3), p4 = Pnt(4);
  if (Same(p1, p2) && Same(p1, p3)) {
    StoreSld2(p1, p4);
  } else if (Same(p2, p3) && Same(p2, p4)) {
    StoreSld2(p1, p2);
  } else if (Same(p1, p2) && Same(p3, p4)) {
    StoreSld2(p1, p3);
  } else if (Same(p4, p1) || Same(p4, p2) || Same(p4, p3)) {
    StoreSld3(p1, p2, p3);
  } else if (Same(p3, p1) || Same(p3, p2)) {
    StoreSld3(p1, p2, p4);
  } else if (Same(p2, p1)) {
    StoreSld3(p1, p3, p4);
  } else {
    Room<kEntSld4>();
    TJGdataInternals::NewCornerSolid<kEntSld4>(d, p1.x, p1.y, p2.x, p2.y, p3.x, p3.y, p4.x, p4.y);
  }
  EndEntity();
}

template <int32_t K, class Last>
void JwwReader::StoreCircularSolid(Last last) {
  Room<K>();
  TJGdataInternals::NewCircularSolid<K>(d, Num(1), Num(2), Num(3), Num(4), Num(5), Num(6), Num(7),
                                        last);
  EndEntity();
}

void JwwReader::SolidC(int32_t kind) {
  if (kind == kEntSldC) {
    StoreCircularSolid<kEntSldC>(Int(8));
  } else {
    StoreCircularSolid<kEntSldE>(Int(8));
  }
}

void JwwReader::SolidD(int32_t kind) {
  if (kind == kEntSldO) {
    StoreCircularSolid<kEntSldO>(Num(8));
  } else {
    StoreCircularSolid<kEntSldG>(Num(8));
  }
}

void JwwReader::CoordLine(int32_t) {
  if (d.w_DimFl) {
    // The dimension line waits for its text; it is no entity of its own.
    TJwwEntLine& l = d.EntSunLine;
    d.GetCurAttr(l.att);
    l.CrvNo = 0;
    l.x1 = Num(0);
    l.y1 = Num(1);
    l.x2 = Num(2);
    l.y2 = Num(3);
  } else {
    Room<kEntLine>();
    TJwwEntLine& l = TJGdataInternals::NewEnt<kEntLine>(d);
    l.CrvNo = d.w_CrvFl ? d.w_CrvNo : 0;
    l.x1 = Num(0);
    l.y1 = Num(1);
    l.x2 = Num(2);
    l.y2 = Num(3);
  }
  d.w_Attr = 0;
  d.w_IPNo = 0;
}
