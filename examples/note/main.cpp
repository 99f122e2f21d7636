// note: an external transform that writes the text the user typed at
// indicated point 1, in the current layer and text kind.
//
//   note.exe TEXT
//
// The batch file note.bat asks for the point (#1) and the text (#c), which
// the host hands over as typed, as the batch file's arguments, which it
// passes on quoted as one ("%*"). jwwgaibu::Arguments()
// gives it as UTF-16 on every system: through char** argv a Japanese text
// would come in the system's ANSI code page, or as '?'.
#include <cstdio>
#include <string>
#include <vector>

#include "exchange/Diagnostics.h"
#include "exchange/JwwGaibu.h"
#include "exchange/JwwTool.h"
#include "jwwgaibu/Arguments.h"

int main() {
  const std::vector<std::u16string> args = jwwgaibu::Arguments();
  const std::u16string text = args.size() > 1 ? args[1] : std::u16string();
  const std::u16string fn = jwwgaibu::ExchangeFilePath();
  TJGdata jg;
  std::fputs(jwwgaibu::ReportText(jwwgaibu::OpenTempFileReporting(jg, fn)).c_str(), stderr);
  jg.S_Init();
  const TJwwIndPoint& p = jg.IPoints[1];
  if (p.flg && !text.empty()) {
    jg.S_LGrp(jg.CurLGrp);
    jg.S_Lay(jg.CurLay);
    jg.S_Mjs(jwwgaibu::TextKind{.kind = jg.CurMjs,
                                .width = jg.CurMjsW,
                                .height = jg.CurMjsH,
                                .spacing = jg.CurMjsD,
                                .colour = jg.CurMjsC});
    jg.S_Text(jwwgaibu::kTextCh, p.x, p.y, 1, 0, text);
  }
  std::fputs(jwwgaibu::ReportText(jwwgaibu::SaveTempFileReporting(jg, fn)).c_str(), stderr);
  if (text.empty()) std::fputs("note: no text given\nusage: note TEXT\n", stderr);
  return 0;
}
