// One entity of every kind the appenders make, each through its own A_
// call, for tests that want every array filled. A kind without its call
// here does not build.
#pragma once

#include "exchange/EntityKinds.h"
#include "exchange/JwwGaibu.h"

namespace testmodels {

using jwwgaibu::EntKind;

inline void AppendOne(TJGdata& d, EntKind<kEntLine>) {
  d.A_Line(0, 0, 1, 1);
}
inline void AppendOne(TJGdata& d, EntKind<kEntCircle>) {
  d.A_Circle(0, 0, 1);
}
inline void AppendOne(TJGdata& d, EntKind<kEntArc>) {
  d.A_Arc(0, 0, 1, 0, 90, 1, 0);
}
inline void AppendOne(TJGdata& d, EntKind<kEntText>) {
  d.A_Text(0, 0, 0, 1, 0, u"t");
}
inline void AppendOne(TJGdata& d, EntKind<kEntPnt>) {
  d.A_Ten(0, 0);
}
inline void AppendOne(TJGdata& d, EntKind<kEntMark>) {
  d.A_Mark(0, 0, 1, 0, 1);
}
inline void AppendOne(TJGdata& d, EntKind<kEntDim>) {
  d.A_Dim(0, 0, 1, 0, 0, 0, 1, 0, u"d");
}
inline void AppendOne(TJGdata&, EntKind<kEntBlk>) {}  // no A_ call makes a block reference
inline void AppendOne(TJGdata& d, EntKind<kEntSld2>) {
  d.A_Solid2(0, 0, 1, 0);
}
inline void AppendOne(TJGdata& d, EntKind<kEntSld3>) {
  d.A_Solid3(0, 0, 1, 0, 0, 1);
}
inline void AppendOne(TJGdata& d, EntKind<kEntSld4>) {
  d.A_Solid4(0, 0, 1, 0, 1, 1, 0, 1);
}
inline void AppendOne(TJGdata& d, EntKind<kEntSldC>) {
  d.A_SolidC(0, 0, 1, 1, 0, 0, 360, 0);
}
inline void AppendOne(TJGdata& d, EntKind<kEntSldE>) {
  d.A_SolidD(0, 0, 1, 1, 0, 0, 360, 0);
}
inline void AppendOne(TJGdata& d, EntKind<kEntSldO>) {
  d.A_SolidO(0, 0, 2, 1, 0, 0, 360, 1);
}
inline void AppendOne(TJGdata& d, EntKind<kEntSldG>) {
  d.A_SolidG(0, 0, 2, 1, 0, 0, 360, 1);
}

// In kind order.
inline void AppendOneOfEach(TJGdata& d) {
  jwwgaibu::ForEachKind([&](auto k) { AppendOne(d, k); });
}

}  // namespace testmodels
