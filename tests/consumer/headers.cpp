// Every installed header, included and used from outside: a header missing
// from the install, or one that needs a private header, does not build.
#include "common/MyFunc.h"
#include "exchange/Diagnostics.h"
#include "exchange/EntityKinds.h"
#include "exchange/HostNumbers.h"
#include "exchange/JwwGaibu.h"
#include "exchange/JwwTool.h"
#include "exchange/Transform.h"
#include "jwwgaibu/Arguments.h"

int main() {
  TJGdata jg;
  jg.A_Line(0, 0, 1, 0);
  jwwgaibu::Transform(jwwgaibu::Similarity::Rotation(90), jg);
  const jwwgaibu::LoadReport r = jwwgaibu::OpenTempFileReporting(jg, u"");
  int32_t kinds = 0;
  jwwgaibu::ForEachKind([&](auto) { ++kinds; });
  const bool ok = !r.found && jg.Lines()[0].y2 == 1 && kinds == 15 &&
                  jwwgaibu::ColourRgb(3) == MakeRGB(0, 192, 0) &&
                  !jwwgaibu::ToUtf8(jwwgaibu::ExchangeFilePath()).empty() &&
                  !jwwgaibu::Arguments().empty();
  return ok ? 0 : 1;
}
