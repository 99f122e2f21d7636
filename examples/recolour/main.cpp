// recolour: an external transform that writes every entity the host handed
// over back in one colour, everything else kept.
//
//   recolour.exe COLOUR [RGB]
//
// COLOUR is a host colour number: the line colour of lines, circles, arcs,
// dimensions and solids and the colour of points and marks. With COLOUR 10
// the solids take the RGB value (red + 256 * green + 65536 * blue). Texts
// keep their own colour. A missing, unreadable or zero COLOUR keeps every
// entity's own colour.
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "common/MyFunc.h"
#include "exchange/Diagnostics.h"
#include "exchange/JwwGaibu.h"
#include "exchange/JwwTool.h"
#include "jwwgaibu/Arguments.h"

namespace {

int32_t Arg(const std::vector<std::u16string>& args, size_t k) {
  return k < args.size() ? StrToIntSafe(args[k]) : 0;
}

}  // namespace

int main() {
  const std::vector<std::u16string> args = jwwgaibu::Arguments();
  // No host colour is 0; -1 asks every entity for its own.
  const int32_t colour = Arg(args, 1) != 0 ? Arg(args, 1) : -1;
  const int32_t rgb = Arg(args, 2);
  const std::u16string fn = jwwgaibu::ExchangeFilePath();
  TJGdata jg;
  // What was not understood or not written goes to standard error.
  std::fputs(jwwgaibu::ReportText(jwwgaibu::OpenTempFileReporting(jg, fn)).c_str(), stderr);
  jg.S_Init();
  jg.S_EntAll(jwwgaibu::Overrides{.colour = colour, .solidRgb = rgb});
  std::fputs(jwwgaibu::ReportText(jwwgaibu::SaveTempFileReporting(jg, fn)).c_str(), stderr);
  return 0;
}
