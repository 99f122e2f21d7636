#include "app/Unit1.h"

#include <cmath>

#include "app/DialogModel.h"
#include "common/MyFunc.h"
#include "platform/FileSystem.h"
#include "platform/TextFile.h"

namespace {

constexpr char16_t kTempName[] = u"JWC_TEMP.TXT";

// A hand-edited number beyond the range of a double would be saved as "INF",
// which reads back as 0; take it as 0 right away.
double FiniteOr0(double v) {
  return std::isfinite(v) ? v : 0.0;
}

TJwwIndPoint PointAt(const TJGdata& jg, size_t n) {
  return n < jg.IPoints.size() ? jg.IPoints[n] : TJwwIndPoint{};
}

}  // namespace

TForm1::TForm1(std::vector<std::u16string> args, std::u16string exePath, TFormWindow& window)
    : args_(std::move(args)), exePath_(std::move(exePath)), window_(window) {
  ComboBox3.Items = dialog::WidthSuggestions();
}

TForm1::~TForm1() = default;

void TForm1::OpenDatFile() {
  int32_t left = kDefaultLeft;
  int32_t top = kDefaultTop;
  LastPx = 0.0;
  LastPy = 0.0;
  col = 0;
  ltp = 0;
  wid = -1;
  std::vector<std::u16string> lines;
  platform::TextEncoding encoding{};
  if (FileExistsSafe(DatFile) && platform::LoadTextLines(DatFile, lines, encoding)) {
    const size_t n = lines.size();
    if (n > 0) left = StrToIntSafe(lines[0]);
    if (n > 1) top = StrToIntSafe(lines[1]);
    if (n > 2) LastPx = FiniteOr0(StrToFloatSafe(lines[2]));
    if (n > 3) LastPy = FiniteOr0(StrToFloatSafe(lines[3]));
    if (n > 4) col = StrToIntSafe(lines[4]);
    if (n > 5) ltp = StrToIntSafe(lines[5]);
    if (n > 6) wid = StrToIntSafe(lines[6]);
  }
  loadedPx_ = LastPx;
  loadedPy_ = LastPy;
  window_.SetPosition(left, top);
}

void TForm1::SaveDatFile() {
  if (DatFile.empty()) return;
  int32_t left = kDefaultLeft;
  int32_t top = kDefaultTop;
  window_.GetPosition(left, top);
  const std::vector<std::u16string> lines{IntToText(left),     IntToText(top), FloatToText(LastPx),
                                          FloatToText(LastPy), IntToText(col), IntToText(ltp),
                                          IntToText(wid)};
  // A file that cannot be written stays as it was, whole, and is read at the
  // next start; one that failed part-way is gone and the defaults apply.
  platform::SaveTextLines(DatFile, lines, true);
}

void TForm1::FormShow() {
  try {
    if (RunByHost()) window_.SetMinimized();
    AppPath = platform::DirectoryOf(exePath_);
    DatFile = platform::ChangeExtension(exePath_, u".dat");
    OpenDatFile();
    JG = std::make_unique<TJGdata>();
    JG->OpenTempFile(AppPath + kTempName);
    JG->S_Init();
    if (RunByHost()) {
      DrawLines();
      Close();
    } else {
      FillDialog();
      window_.ShowControls();
    }
  } catch (...) {
    Abandon();
  }
}

void TForm1::FormClose() {
  if (closed_) return;
  closed_ = true;
  try {
    if (RunByHost() && JG && !JG->SaveTempFile(AppPath + kTempName)) {
      // The host never got the lines: the next "/R2" must start from a point
      // that is in its drawing.
      LastPx = loadedPx_;
      LastPy = loadedPy_;
    }
    answered_ = true;
    JG.reset();
    SaveDatFile();
  } catch (...) {
    Abandon();
    return;
  }
  EndWindow();
}

void TForm1::Button1Click() {
  if (closed_) return;
  try {
    window_.CollectControls();
    dialog::Read(ComboBox1, ComboBox2, ComboBox3, col, ltp, wid);
  } catch (...) {
    Abandon();
    return;
  }
  Close();
}

void TForm1::Button2Click() {
  Close();
}

void TForm1::Close() {
  FormClose();
}

void TForm1::DrawLines() {
  TJGdata& jg = *JG;
  jg.S_LGrp(jg.CurLGrp);
  jg.S_Lay(jg.CurLay);
  jg.S_Col(col, 1);
  jg.S_Ltp(ltp, 1);
  jg.S_Wid(wid);

  auto line = [&](double x1, double y1, double x2, double y2) {
    jg.S_Line(x1, y1, x2, y2);
    LastPx = x2;
    LastPy = y2;
  };
  const std::u16string& mode = args_.front();
  if (mode == u"/R0") {
    const TJwwIndPoint p1 = PointAt(jg, 1);
    const TJwwIndPoint p2 = PointAt(jg, 2);
    line(p1.x, p1.y, p2.x, p2.y);
  } else if (mode == u"/R1") {
    for (size_t i = 1; i <= 98; ++i) {
      const TJwwIndPoint from = PointAt(jg, i);
      const TJwwIndPoint to = PointAt(jg, i + 1);
      if (!to.flg) break;
      line(from.x, from.y, to.x, to.y);
    }
  } else if (mode == u"/R2") {
    const TJwwIndPoint p1 = PointAt(jg, 1);
    line(LastPx, LastPy, p1.x, p1.y);
  }
}

void TForm1::FillDialog() {
  dialog::Fill(ComboBox1, ComboBox2, ComboBox3, col, ltp, wid);
}

void TForm1::Abandon() noexcept {
  try {
    // The error may have come before AppPath was set.
    const std::u16string dir = platform::DirectoryOf(exePath_);
    if (RunByHost() && !answered_ && !dir.empty()) DeleteFileSafe(dir + kTempName);
  } catch (...) {
  }
  JG.reset();
  EndWindow();
}

void TForm1::EndWindow() noexcept {
  closed_ = true;
  try {
    window_.Destroy();
  } catch (...) {
  }
}
