// Attribute commands of the output. Each setter remembers what it last sent
// and stays silent on a repeat, unless its must-send flag (set by S_Init) asks
// for the line anyway.
#include <string>

#include "common/MyFunc.h"
#include "exchange/AttributeRules.h"
#include "exchange/JwwGaibu.h"
#include "exchange/LineBuilder.h"

void TJGdata::S_Comment(const std::u16string& s) {
  std::u16string line = u"h#";
  line += HasLineBreak(s) ? OneLine(s) : s;
  SendWholeLine(*this, line);
}

void TJGdata::S_Area() {
  LineBuilder(u"hn ").Num(AreaX1).Num(AreaY1).Num(AreaX2).Num(AreaY2).SendTo(*this);
}

void TJGdata::S_LGrp(int32_t lgrp) {
  if (!w_FlgLGrp && lgrp == w_LGrp) return;
  LineBuilder(u"lg").Hex(lgrp).SendTo(*this);
  w_LGrp = lgrp;
  w_FlgLGrp = false;
  // A layer is named within its group, so a new group needs its layer again.
  w_FlgLay = true;
}

void TJGdata::S_Lay(int32_t lay) {
  if (!w_FlgLay && lay == w_Lay) return;
  LineBuilder(u"ly").Hex(lay).SendTo(*this);
  w_Lay = lay;
  w_FlgLay = false;
}

void TJGdata::S_Col(int32_t col, int32_t mode) {
  if (mode == 1) col = ConvCol(col);
  if (!w_FlgCol && col == w_Col) return;
  LineBuilder(u"lc").Int(col).SendTo(*this);
  w_Col = col;
  w_FlgCol = false;
  w_FlgSCol = false;
}

void TJGdata::S_Ltp(int32_t ltp, int32_t mode) {
  if (mode == 1) ltp = ConvLtp(ltp);
  if (!w_FlgLtp && ltp == w_Ltp) return;
  LineBuilder(u"lt").Int(ltp).SendTo(*this);
  w_Ltp = ltp;
  w_FlgLtp = false;
}

void TJGdata::S_Wid(int32_t wid) {
  // A host that stated no width has no width command to answer.
  if (!WidF) return;
  wid = WidthRule(*this, wid);
  if (!w_FlgWid && wid == w_Wid) return;
  LineBuilder(u"lw").Int(wid).SendTo(*this);
  w_Wid = wid;
  w_FlgWid = false;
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
  if (!w_FlgMbs && mbs == w_Mbs) return;
  LineBuilder(u"cc").Int(mbs).SendTo(*this);
  w_Mbs = mbs;
  w_FlgMbs = false;
}

void TJGdata::S_Font(const std::u16string& fnt) {
  const std::u16string& name = FontRule(*this, fnt);
  if (!w_FlgFont && name == w_Font) return;
  std::u16string line = u"cn\"$";
  line += HasLineBreak(name) ? OneLine(name) : name;
  SendWholeLine(*this, line);
  w_Font = name;
  w_FlgFont = false;
}

void TJGdata::S_PCol(int32_t col, int32_t mode) {
  if (mode == 1) col = ConvCol(col);
  if (!w_FlgPCol && col == w_PtCol) return;
  LineBuilder(u"pn").Int(col).SendTo(*this);
  w_PtCol = col;
  w_FlgPCol = false;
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
