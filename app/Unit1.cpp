/*
 * Takes the form from FormShow to EndWindow. With arguments, FormShow draws what the first one
 * asks for and closes at once; without, it fills the dialog and waits for a button. FormClose
 * writes the exchange file, in a run by the host only, and then the settings file. An error caught
 * on the way leads to Abandon, which ends the run without saving anything more.
 */
#include "app/Unit1.h"

#include "app/DialogModel.h"
#include "common/MyFunc.h"
#include "platform/FileSystem.h"

namespace {

constexpr char16_t kTempName[] = u"JWC_TEMP.TXT";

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
  TSettings s;
  // The result can be ignored: on false, s still holds the defaults.
  ReadSettings(DatFile, s);
  LastPx = s.LastPx;
  LastPy = s.LastPy;
  col = s.col;
  ltp = s.ltp;
  wid = s.wid;
  loadedPx_ = LastPx;
  loadedPy_ = LastPy;
  window_.SetPosition(s.left, s.top);
}

void TForm1::SaveDatFile() {
  if (DatFile.empty()) return;
  TSettings s{.LastPx = LastPx, .LastPy = LastPy, .col = col, .ltp = ltp, .wid = wid};
  // The window must still exist here, so FormClose saves before it calls EndWindow.
  window_.GetPosition(s.left, s.top);
  // A file that cannot be written stays as it was, whole, and is read at the
  // next start; one that failed part-way is gone and the defaults apply.
  SaveSettings(DatFile, s);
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
  // Set before the work, so that a second call during the saves returns at once.
  closed_ = true;
  try {
    if (RunByHost() && JG && !JG->SaveTempFile(AppPath + kTempName)) {
      // The host never got the lines: the next "/R2" must start from a point
      // that is in its drawing.
      LastPx = loadedPx_;
      LastPy = loadedPy_;
    }
    // Set after a failed save too. From here on Abandon leaves the exchange file alone, so an
    // error while saving the settings cannot delete the answer.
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

// Cancel skips reading the controls but still saves: the loaded values go back with the window's
// current position.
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
  // Needs at least one argument, which RunByHost has established.
  const std::u16string& mode = args_.front();
  if (mode == u"/R0") {
    const TJwwIndPoint p1 = PointAt(jg, 1);
    const TJwwIndPoint p2 = PointAt(jg, 2);
    line(p1.x, p1.y, p2.x, p2.y);
  } else if (mode == u"/R1") {
    // Joins neighbouring points up to the first end point without flg. If 2 and 3 have it and 4
    // does not, the lines are 1-2 and 2-3.
    for (size_t i = 1; i <= 98; ++i) {
      const TJwwIndPoint from = PointAt(jg, i);
      const TJwwIndPoint to = PointAt(jg, i + 1);
      if (!to.flg) break;
      line(from.x, from.y, to.x, to.y);
    }
  } else if (mode == u"/R2") {
    const TJwwIndPoint p1 = PointAt(jg, 1);
    // Starts where the last line ended, possibly in an earlier run, as line() keeps each end point
    // for SaveDatFile.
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
  // Abandon can get here with the form still open, and Destroy may call back into it.
  closed_ = true;
  try {
    window_.Destroy();
  } catch (...) {
  }
}
