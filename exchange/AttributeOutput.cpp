// Attribute commands of the output. Each setter remembers what it last sent
// and stays silent on a repeat, unless its must-send flag (set by S_Init) asks
// for the line anyway.
#include <string>

#include "common/MyFunc.h"
#include "exchange/AttributeRules.h"
#include "exchange/JwwGaibu.h"
#include "exchange/LineBuilder.h"

namespace {

// Sends through `send` unless `value` repeats the last one sent and the
// must-send flag is down; then remembers it. True when it was sent.
template <class T, class Send>
bool Changed(bool& mustSend, T& last, const T& value, const Send& send) {
  if (!mustSend && value == last) return false;
  send();
  last = value;
  mustSend = false;
  return true;
}

}  // namespace

void TJGdata::S_Comment(const std::u16string& s) {
  std::u16string line = u"h#";
  line += HasLineBreak(s) ? OneLine(s) : s;
  SendWholeLine(*this, line);
}

void TJGdata::S_Area() {
  LineBuilder(u"hn ").Num(AreaX1).Num(AreaY1).Num(AreaX2).Num(AreaY2).SendTo(*this);
}

void TJGdata::S_LGrp(int32_t lgrp) {
  // A layer is named within its group, so a new group needs its layer again.
  if (Changed(w_FlgLGrp, w_LGrp, lgrp, [&] { LineBuilder(u"lg").Hex(lgrp).SendTo(*this); })) {
    w_FlgLay = true;
  }
}

void TJGdata::S_Lay(int32_t lay) {
  Changed(w_FlgLay, w_Lay, lay, [&] { LineBuilder(u"ly").Hex(lay).SendTo(*this); });
}

void TJGdata::S_Col(int32_t col, int32_t mode) {
  if (mode == 1) col = ConvCol(col);
  if (Changed(w_FlgCol, w_Col, col, [&] { LineBuilder(u"lc").Int(col).SendTo(*this); })) {
    w_FlgSCol = false;
  }
}

void TJGdata::S_Ltp(int32_t ltp, int32_t mode) {
  if (mode == 1) ltp = ConvLtp(ltp);
  Changed(w_FlgLtp, w_Ltp, ltp, [&] { LineBuilder(u"lt").Int(ltp).SendTo(*this); });
}

void TJGdata::S_Wid(int32_t wid) {
  // A host that stated no width has no width command to answer.
  if (!WidF) return;
  wid = WidthRule(*this, wid);
  Changed(w_FlgWid, w_Wid, wid, [&] { LineBuilder(u"lw").Int(wid).SendTo(*this); });
}

void TJGdata::S_Mjs(int32_t mjs, double mw, double mh, double md, int32_t col, int32_t mode) {
  if (mode == 1) col = ConvCol(col);
  TextKindRule(*this, mjs, mw, mh, md, col);
  const bool sizesDiffer =
      mjs == 0 && (mw != w_MjsW || mh != w_MjsH || md != w_MjsD || col != w_MjsC);
  if (!w_FlgMjs && mjs == w_Mjs && !sizesDiffer) return;
  if (mjs == 0) {
    LineBuilder(u"cn0 ").Num(mw).Num(mh).Num(md).Num(col).SendTo(*this);
    w_MjsW = mw;
    w_MjsH = mh;
    w_MjsD = md;
    w_MjsC = col;
  } else {
    LineBuilder(u"cn").Int(mjs).SendTo(*this);
  }
  w_Mjs = mjs;
  w_FlgMjs = false;
}

void TJGdata::S_Mbs(int32_t mbs) {
  mbs = MbsOrZero(mbs);
  Changed(w_FlgMbs, w_Mbs, mbs, [&] { LineBuilder(u"cc").Int(mbs).SendTo(*this); });
}

void TJGdata::S_Font(const std::u16string& fnt) {
  const std::u16string& name = FontRule(*this, fnt);
  Changed(w_FlgFont, w_Font, name, [&] {
    std::u16string line = u"cn\"$";
    line += HasLineBreak(name) ? OneLine(name) : name;
    SendWholeLine(*this, line);
  });
}

void TJGdata::S_PCol(int32_t col, int32_t mode) {
  if (mode == 1) col = ConvCol(col);
  Changed(w_FlgPCol, w_PtCol, col, [&] { LineBuilder(u"pn").Int(col).SendTo(*this); });
}

void TJGdata::S_SCol(int32_t col) {
  col = RGBOrZero(col);
  // The RGB value belongs to colour 10; whenever another colour was sent
  // since, the host must be switched back to it.
  if (!w_FlgCol && w_Col == 10 && !w_FlgSCol && col == w_SlCol) return;
  LineBuilder(u"lc10 ").Int(col).SendTo(*this);
  w_SlCol = col;
  w_FlgSCol = false;
  w_FlgCol = false;
  w_Col = 10;
}

void TJGdata::S_SColRGB(int32_t r, int32_t g, int32_t b) {
  S_SCol(PackRGB(r, g, b));
}

void TJGdata::S_Attr(int32_t att) {
  const int32_t bits = AttrBits(att);
  if (bits & 1) SendLine(*this, u"z1");
  if (bits & 2) SendLine(*this, u"z2");
  if (bits & 4) SendLine(*this, u"z3");
  if (bits & 8) SendLine(*this, u"z4");
  if (bits & 16) SendLine(*this, u"z5");
}

void TJGdata::S_Attr(bool at1, bool at2, bool at3, bool at4, bool at5) {
  S_Attr((at1 ? 1 : 0) | (at2 ? 2 : 0) | (at3 ? 4 : 0) | (at4 ? 8 : 0) | (at5 ? 16 : 0));
}

void TJGdata::S_Attr(int32_t at1, int32_t at2, int32_t at3, int32_t at4, int32_t at5) {
  S_Attr(at1 != 0, at2 != 0, at3 != 0, at4 != 0, at5 != 0);
}
