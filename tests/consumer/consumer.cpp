// Circles the end of every line the host handed over and labels indicated
// point 1 with the number of lines, in the host's current layer.
#include <cstdio>
#include <string>

#include "common/MyFunc.h"
#include "exchange/JwwGaibu.h"
#include "exchange/JwwTool.h"

int main() {
  const std::u16string path = jwwgaibu::ExchangeFilePath();
  TJGdata jg;
  jg.OpenTempFile(path);
  jg.S_Init();
  jg.S_LGrp(jg.CurLGrp);
  jg.S_Lay(jg.CurLay);
  jg.S_Col(2, 0);
  for (const TJwwEntLine& l : jg.Lines()) jg.S_Circle(l.x2, l.y2, 5);
  const TJwwIndPoint& p = jg.IPoints[1];
  if (p.flg) {
    const auto count = static_cast<int32_t>(jg.Lines().size());
    jg.S_Text(0, p.x, p.y, 1, 0, jwwgaibu::FromUtf8("線 ") + IntToText(count));
  }
  jg.SaveTempFile(path);
  std::printf("%s\n", jwwgaibu::ToUtf8(path).c_str());
  return 0;
}
