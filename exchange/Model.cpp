// Lifecycle of the exchange model, the output buffer and writing it back,
// and the registering of entities and their text part that reading and
// appending share.
#include <algorithm>
#include <utility>

#include "common/MyFunc.h"
#include "exchange/EntityKinds.h"
#include "exchange/EntityStore.h"
#include "exchange/FileRuns.h"
#include "exchange/Internals.h"
#include "exchange/JwwGaibu.h"
#include "platform/TextFile.h"

namespace {

const std::u16string kDefaultFont = u"<ＭＳ ゴシック>";

template <class T>
void Release(std::vector<T>& v) {
  std::vector<T>().swap(v);
}

template <class T>
void Reset(std::vector<T>& v, size_t n) {
  std::vector<T>(n).swap(v);
}

}  // namespace

TJGdata::TJGdata() {
  DataInit();
}

TJGdata::~TJGdata() {
  DataFree();
}

void TJGdata::DataInit() {
  // The output state starts as S_Init leaves it; the reading state is empty.
  S_Init();
  w_IPNo = 0;
  w_Attr = 0;
  w_CrvNo = 0;
  w_CrvFl = false;
  w_DimFl = false;

  MojiCode = false;
  Jikukaku = 0.0;
  ZumenFile.clear();
  LGrpScale.fill(1.0);
  ZumenXsize = 1189.0;
  ZumenYsize = 841.0;
  Mojisyu.fill(TJwwMojisyu{});
  Zusun = false;
  AreaX1 = AreaY1 = AreaX2 = AreaY2 = 0.0;

  CurLGrp = 0;
  CurLay = 0;
  CurCol = 1;
  CurLtp = 1;
  CurWid = 0;
  CurMjs = 1;
  CurMjsW = 2.0;
  CurMjsH = 2.0;
  CurMjsD = 0.0;
  CurMjsC = 1;
  CurFont.clear();

  // Every array is released; the fixed tables come back cleared.
  DataFree();
  Reset(IPoints, 100);
  IPointN = 0;
  WidF = false;
  Reset(LGrpStat, 16);
  Reset(LGrpName, 16);
  Reset(LayStat, 256);
  Reset(LayName, 256);

  EntN = 0;
  jwwgaibu::ForEachKind([this](auto k) { this->*decltype(k)::count = 0; });
  EntSunLine = TJwwEntLine{};
  EntSunLine.att.Col = 1;
  EntSunLine.att.Ltp = 1;
  EntSunLine.x2 = 1.0;

  t_MemN = 0;
  t_PLineN = 0;
  w_Reemitted = false;

  aCol = 0;
  aSCol = 0;
}

void TJGdata::DataFree() {
  Release(LGrpStat);
  Release(LGrpName);
  Release(LayStat);
  Release(LayName);
  Release(IPoints);
  Release(EntNo);
  Release(w_BlkLine);
  jwwgaibu::ForEachKind([this](auto k) { Release(this->*decltype(k)::array); });
  Release(t_Mem);
  Release(t_PLine);
}

void TJGdata::StopJwwGaibu() {
  t_MemN = 0;
  w_Reemitted = false;
  Release(t_Mem);
}

void TJGdata::S_Init() {
  w_FlgLGrp = w_FlgLay = w_FlgCol = w_FlgLtp = w_FlgWid = true;
  w_FlgMjs = w_FlgMbs = w_FlgFont = w_FlgPCol = w_FlgSCol = true;
  w_LGrp = 0;
  w_Lay = 0;
  w_Col = 1;
  w_Ltp = 1;
  w_Wid = 0;
  w_Mjs = 1;
  w_MjsW = 2.0;
  w_MjsH = 2.0;
  w_MjsD = 0.0;
  w_MjsC = 1;
  w_Mbs = 0;
  w_Font = kDefaultFont;
  w_PtCol = 1;
  w_SlCol = 0;
}

void TJGdata::SendMem(const std::u16string& s) {
  ++t_MemN;
  GrowChunked(t_Mem, t_MemN);
  t_Mem[static_cast<size_t>(t_MemN) - 1] = s;
}

void TJGdata::CopyEntAttr(TJwwEntAttr& a1, const TJwwEntAttr& a2) {
  a1 = a2;
}

void TJGdata::AddEntNo(int32_t kind, int32_t index) {
  ++EntN;
  GrowChunked(EntNo, EntN);
  EntNo[static_cast<size_t>(EntN) - 1] = TJwwEntNo{kind, index};
}

void TJGdata::GetCurAttr(TJwwEntAttr& att) {
  att.IPNo = w_IPNo;
  att.LGrp = w_LGrp;
  att.Lay = w_Lay;
  att.Col = w_Col;
  att.Ltp = w_Ltp;
  att.Wid = w_Wid;
  att.Attr = w_Attr;
}

void TJGdataInternals::FillText(TJGdata& d, TJwwEntText& t, int32_t no) {
  d.GetCurAttr(t.att);
  t.no = no;
  t.cc = d.w_Mbs;
  t.cn = d.w_Mjs;
  if (d.w_Mjs >= 1 && d.w_Mjs <= 10) {
    const TJwwMojisyu& k = d.Mojisyu[static_cast<size_t>(d.w_Mjs)];
    t.mw = k.W;
    t.mh = k.H;
    t.md = k.D;
    t.att.Col = k.C;
  } else {
    t.mw = d.w_MjsW;
    t.mh = d.w_MjsH;
    t.md = d.w_MjsD;
    t.att.Col = d.w_MjsC;
  }
  t.fo = d.w_Font;
}

bool TJGdata::SaveTempFile(const std::u16string& fn) {
  return exchangefile::Save(*this, fn, nullptr);
}

bool exchangefile::Save(TJGdata& d, const std::u16string& fn,
                        platform::CodecLosses* unwritable) try {
  const std::vector<std::u16string>& t_Mem = d.t_Mem;
  const size_t n = static_cast<size_t>(std::max(d.t_MemN, 0));
  // A command entry ending in a double quote carries its text in the next
  // entry; both make one line of the file. The entries are encoded one by
  // one as the file is written, without the file's bytes held whole.
  const auto answer = [&](platform::TextEncoder& file) {
    if (n == 0) {
      file.Append(u"hq\r\n");
      return;
    }
    for (size_t i = 0; i < n; ++i) {
      const std::u16string& e = t_Mem[i];
      file.Append(e);
      if (!e.empty() && e.back() == u'"' && i + 1 < n) file.Append(t_Mem[++i]);
      file.Append(u"\r\n");
    }
  };
  // When it cannot be written the host must not find its own input there as
  // the answer.
  if (platform::SaveText(fn, d.MojiCode, answer, unwritable)) return true;
  DeleteFileSafe(fn);
  return false;
} catch (...) {
  DeleteFileSafe(fn);
  return false;
}
