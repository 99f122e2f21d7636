// One entity of every kind the appenders make, each through its own A_
// call, for tests that want every array filled.
#pragma once

#include "exchange/JwwGaibu.h"

namespace testmodels {

inline void AppendOneOfEach(TJGdata& d) {
  d.A_Line(0, 0, 1, 1);
  d.A_Circle(0, 0, 1);
  d.A_Arc(0, 0, 1, 0, 90, 1, 0);
  d.A_Text(0, 0, 0, 1, 0, u"t");
  d.A_Ten(0, 0);
  d.A_Mark(0, 0, 1, 0, 1);
  d.A_Dim(0, 0, 1, 0, 0, 0, 1, 0, u"d");
  d.A_Solid2(0, 0, 1, 0);
  d.A_Solid3(0, 0, 1, 0, 0, 1);
  d.A_Solid4(0, 0, 1, 0, 1, 1, 0, 1);
  d.A_SolidC(0, 0, 1, 1, 0, 0, 360, 0);
  d.A_SolidD(0, 0, 1, 1, 0, 0, 360, 0);
  d.A_SolidO(0, 0, 2, 1, 0, 0, 360, 1);
  d.A_SolidG(0, 0, 2, 1, 0, 0, 360, 1);
}

}  // namespace testmodels
