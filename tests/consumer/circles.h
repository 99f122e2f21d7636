// The consumer tool's work, between loading and saving: circles the end of
// every line the host handed over and labels indicated point 1 with the
// number of lines, in the host's current layer. main() in consumer.cpp runs
// it on the exchange file, consumer_gtest.cpp in the test's own process.
#pragma once

#include <string>
#include <vector>

#include "common/MyFunc.h"
#include "exchange/JwwGaibu.h"
#include "exchange/JwwTool.h"

inline void CircleLineEnds(TJGdata& jg, const std::vector<std::u16string>& = {}) {
  jg.S_Init();
  jg.S_LGrp(jg.CurLGrp);
  jg.S_Lay(jg.CurLay);
  jg.S_Col(2, jwwgaibu::kHostNumber);
  for (const TJwwEntLine& l : jg.Lines()) jg.S_Circle(l.x2, l.y2, 5);
  const TJwwIndPoint& p = jg.IPoints[1];
  if (p.flg) {
    const auto count = static_cast<int32_t>(jg.Lines().size());
    jg.S_Text(jwwgaibu::kTextCh, p.x, p.y, 1, 0, jwwgaibu::FromUtf8("線 ") + IntToText(count));
  }
}
