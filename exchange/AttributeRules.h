// The value rules of attributes, shared by the attribute output and the
// appending setters, so that both store and send the same values. Private to
// the exchange sources.
#pragma once

#include <cstdint>
#include <string>

#include "common/MyFunc.h"
#include "exchange/Geometry.h"
#include "exchange/JwwGaibu.h"

// -1 stands for the host's current width; what lies outside 0 to 30000 is 0.
inline int32_t WidthRule(const TJGdata& d, int32_t wid) {
  if (wid == -1) wid = d.CurWid;
  return (wid < 0 || wid > 30000) ? 0 : wid;
}

// A text kind outside 0 to 10 means the host's current one, with the host's
// explicit sizes and colour when that is kind 0. `col` is a host number here.
inline void TextKindRule(const TJGdata& d, int32_t& mjs, double& mw, double& mh, double& md,
                         int32_t& col) {
  if (mjs >= 0 && mjs <= 10) return;
  mjs = d.CurMjs;
  if (mjs != 0) return;
  mw = d.CurMjsW;
  mh = d.CurMjsH;
  md = d.CurMjsD;
  col = d.CurMjsC;
}

// An empty font name, or "<>", is the host's current font.
inline const std::u16string& FontRule(const TJGdata& d, const std::u16string& fnt) {
  return (fnt.empty() || fnt == u"<>") ? d.CurFont : fnt;
}

// Marks: codes outside -7 to 11 become -3, a factor of zero becomes 1.
inline void MarkRule(double& bai, int32_t& cod) {
  if (cod < -7 || cod > 11) cod = -3;
  if (NearZero(bai)) bai = 1.0;
}

inline int32_t MbsOrZero(int32_t mbs) {
  return (mbs < 0 || mbs > 8) ? 0 : mbs;
}

inline int32_t RGBOrZero(int32_t rgb) {
  return (rgb < 0 || rgb > 0xFFFFFF) ? 0 : rgb;
}

inline int32_t PackRGB(int32_t r, int32_t g, int32_t b) {
  auto part = [](int32_t v) { return (v < 0 || v > 255) ? 0 : v; };
  return MakeRGB(part(r), part(g), part(b));
}

// The attribute bits 1, 2, 4, 8 and 16; "z4" (8) gives way to "z5" (16).
inline int32_t AttrBits(int32_t att) {
  int32_t bits = att & (1 | 2 | 4 | 16);
  if ((att & 8) != 0 && (att & 16) == 0) bits |= 8;
  return bits;
}
