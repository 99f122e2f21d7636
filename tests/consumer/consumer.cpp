// The consumer tool: CircleLineEnds (circles.h) on the exchange file beside
// the executable.
#include <cstdio>
#include <string>

#include "circles.h"
#include "exchange/JwwGaibu.h"
#include "exchange/JwwTool.h"

int main() {
  const std::u16string path = jwwgaibu::ExchangeFilePath();
  TJGdata jg;
  jg.OpenTempFile(path);
  CircleLineEnds(jg);
  jg.SaveTempFile(path);
  std::printf("%s\n", jwwgaibu::ToUtf8(path).c_str());
  return 0;
}
