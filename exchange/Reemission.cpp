// Re-emission of every held entity: each entity's attributes, then its
// drawing command, in EntNo order; polylines of the exchange file as
// polylines again on request.
#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>
#include <type_traits>
#include <utility>
#include <vector>

#include "common/MyFunc.h"
#include "exchange/EntityKinds.h"
#include "exchange/Internals.h"
#include "exchange/JwwGaibu.h"
#include "exchange/LineBuilder.h"

namespace {

using jwwgaibu::RecordAt;

// -1 keeps the entity's own value; any other override is sent as it is.
int32_t Pick(int32_t over, int32_t own) {
  return over != -1 ? over : own;
}

void SendLayer(TJGdata& d, const TJwwEntAttr& att, int32_t a1, int32_t a2) {
  d.S_LGrp(a1 >= 0 && a1 <= 15 ? a1 : att.LGrp);
  d.S_Lay(a2 >= 0 && a2 <= 15 ? a2 : att.Lay);
}

void SendLineStyle(TJGdata& d, const TJwwEntAttr& att, int32_t a3, int32_t a4, int32_t a5) {
  d.S_Col(Pick(a3, att.Col), 0);
  d.S_Ltp(Pick(a4, att.Ltp), 0);
  d.S_Wid(Pick(a5, att.Wid));
}

// Text kind, "cc" value and font of a text or of a dimension's text part. A
// text colour override needs explicit sizes, so it turns the kind into 0.
void SendTextStyle(TJGdata& d, const TJwwEntText& t, int32_t a6, int32_t a7) {
  if (a6 == -1) {
    d.S_Mjs(t.cn, t.mw, t.mh, t.md, t.att.Col, 0);
  } else {
    d.S_Mjs(0, t.mw, t.mh, t.md, a6, 0);
  }
  d.S_Mbs(Pick(a7, t.cc));
  d.S_Font(t.fo);
}

void SendSolidColour(TJGdata& d, const TJwwEntAttr& att, int32_t color, int32_t a3, int32_t a8) {
  if (a3 == -1) {
    if (att.Col == 10) {
      d.S_SCol(color);
    } else {
      d.S_Col(att.Col, 0);
    }
  } else if (a3 == 10) {
    d.S_SCol(a8);
  } else {
    d.S_Col(a3, 0);
  }
}

// The steps every emitter takes: the record, when `no` names one, then its
// layer, the kind's own style, its attribute flags and its drawing command.
template <int32_t K, class Style, class Draw>
void Emit(TJGdata& d, int32_t no, int32_t a1, int32_t a2, const Style& style, const Draw& draw) {
  const auto* r = RecordAt<K>(std::as_const(d), no);
  if (!r) return;
  SendLayer(d, r->att, a1, a2);
  style(*r);
  d.S_Attr(r->att.Attr);
  draw(*r);
}

auto LineStyle(TJGdata& d, int32_t a3, int32_t a4, int32_t a5) {
  return [&d, a3, a4, a5](const auto& r) { SendLineStyle(d, r.att, a3, a4, a5); };
}

auto PointStyle(TJGdata& d, int32_t a3, int32_t a5) {
  return [&d, a3, a5](const auto& r) {
    d.S_PCol(Pick(a3, r.att.Col), 0);
    d.S_Wid(Pick(a5, r.att.Wid));
  };
}

// Only the kinds that carry a width override are given `a5`.
auto SolidStyle(TJGdata& d, int32_t a3, int32_t a8, std::optional<int32_t> a5 = std::nullopt) {
  return [&d, a3, a8, a5](const auto& s) {
    SendSolidColour(d, s.att, s.Color, a3, a8);
    if (a5) d.S_Wid(Pick(*a5, s.att.Wid));
  };
}

// EntNo entries that exist: the count, but never past the storage.
int32_t IndexLength(const TJGdata& d) {
  return static_cast<int32_t>(std::clamp<int64_t>(d.EntN, 0, static_cast<int64_t>(d.EntNo.size())));
}

bool EscAt(int32_t i) {
  return i % 100 == 0 && EscPressed();
}

// A line of a polyline waiting for the second pass, by curve and position.
struct CurveLine {
  int32_t crv;
  int32_t pos;
};

// Orders curve lines by curve number, keeping index order within a curve.
// Lines read from a file come in that order already. Otherwise a counting
// sort, unless a few lines carry numbers so high that its table would
// outgrow the lines many times over.
void SortByCurve(std::vector<CurveLine>& lines, int32_t highest) {
  const auto byCurve = [](const CurveLine& a, const CurveLine& b) { return a.crv < b.crv; };
  if (std::is_sorted(lines.begin(), lines.end(), byCurve)) return;
  if (static_cast<size_t>(highest) > 2 * lines.size() + 1024) {
    std::stable_sort(lines.begin(), lines.end(), byCurve);
    return;
  }
  std::vector<int32_t> start(static_cast<size_t>(highest) + 2, 0);
  for (const CurveLine& l : lines) ++start[static_cast<size_t>(l.crv) + 1];
  for (size_t c = 1; c < start.size(); ++c) start[c] += start[c - 1];
  std::vector<CurveLine> sorted(lines.size());
  for (const CurveLine& l : lines)
    sorted[static_cast<size_t>(start[static_cast<size_t>(l.crv)]++)] = l;
  lines.swap(sorted);
}

}  // namespace

// --- per-kind emitters ----------------------------------------------------------

void TJGdata::S_EntLine(int32_t no, int32_t a1, int32_t a2, int32_t a3, int32_t a4, int32_t a5) {
  Emit<kEntLine>(*this, no, a1, a2, LineStyle(*this, a3, a4, a5),
                 [this](const TJwwEntLine& l) { S_Line(l.x1, l.y1, l.x2, l.y2); });
}

void TJGdata::S_EntCirc(int32_t no, int32_t a1, int32_t a2, int32_t a3, int32_t a4, int32_t a5) {
  Emit<kEntCircle>(*this, no, a1, a2, LineStyle(*this, a3, a4, a5),
                   [this](const TJwwEntCircle& c) { S_Circle(c.cx, c.cy, c.cr); });
}

void TJGdata::S_EntArc(int32_t no, int32_t a1, int32_t a2, int32_t a3, int32_t a4, int32_t a5) {
  Emit<kEntArc>(*this, no, a1, a2, LineStyle(*this, a3, a4, a5),
                [this](const TJwwEntArc& a) { S_Arc(a.cx, a.cy, a.cr, a.sa, a.ea, a.he, a.ka); });
}

bool TJGdata::S_EntPLine(int32_t no, int32_t pos, int32_t& openCrv, int32_t a1, int32_t a2,
                         int32_t a3, int32_t a4, int32_t a5) {
  bool goesOn = false;
  if (const TJwwEntLine* l = RecordAt<kEntLine>(*this, no)) {
    SendLayer(*this, l->att, a1, a2);
    SendLineStyle(*this, l->att, a3, a4, a5);
    if (l->CrvNo > 0 && l->CrvNo != openCrv) {
      S_PLineStart();
      openCrv = l->CrvNo;
    }
    S_Attr(l->att.Attr);
    S_Line(l->x1, l->y1, l->x2, l->y2);
    const int64_t next = static_cast<int64_t>(pos) + 1;
    if (next <= static_cast<int64_t>(IndexLength(*this)) - 1) {
      const TJwwEntNo& e = EntNo[static_cast<size_t>(next)];
      if (e.yn == kEntLine && openCrv > 0) {
        const TJwwEntLine* n = RecordAt<kEntLine>(*this, e.no);
        goesOn = n && n->CrvNo == openCrv;
      }
    }
  }
  if (!goesOn) {
    if (openCrv > 0) S_PLineEnd();
    openCrv = 0;
  }
  return goesOn;
}

void TJGdata::S_EntText(int32_t no, int32_t a1, int32_t a2, int32_t a6, int32_t a7) {
  Emit<kEntText>(
      *this, no, a1, a2, [&](const TJwwEntText& t) { SendTextStyle(*this, t, a6, a7); },
      [this](const TJwwEntText& t) { S_Text(t.no, t.x1, t.y1, t.x2, t.y2, t.st); });
}

void TJGdata::S_EntPnt(int32_t no, int32_t a1, int32_t a2, int32_t a3, int32_t a5) {
  Emit<kEntPnt>(*this, no, a1, a2, PointStyle(*this, a3, a5),
                [this](const TJwwEntPnt& p) { S_Ten(p.px, p.py); });
}

void TJGdata::S_EntMark(int32_t no, int32_t a1, int32_t a2, int32_t a3, int32_t a5) {
  Emit<kEntMark>(*this, no, a1, a2, PointStyle(*this, a3, a5),
                 [this](const TJwwEntMark& m) { S_Mark(m.px, m.py, m.bai, m.ang, m.cod); });
}

void TJGdata::S_EntDim(int32_t no, int32_t a1, int32_t a2, int32_t a3, int32_t a4, int32_t a5,
                       int32_t a6, int32_t a7) {
  // Placement and flags are the dimension's own; style comes from its parts.
  const auto style = [&](const TJwwEntDim& m) {
    SendLineStyle(*this, m.lin.att, a3, a4, a5);
    SendTextStyle(*this, m.txt, a6, a7);
  };
  Emit<kEntDim>(*this, no, a1, a2, style, [this](const TJwwEntDim& m) {
    const TJwwEntLine& l = m.lin;
    const TJwwEntText& t = m.txt;
    S_Dim(l.x1, l.y1, l.x2, l.y2, t.x1, t.y1, t.x2, t.y2, t.st);
  });
}

void TJGdata::S_EntSld2(int32_t no, int32_t a1, int32_t a2, int32_t a3, int32_t a8, int32_t a5) {
  Emit<kEntSld2>(*this, no, a1, a2, SolidStyle(*this, a3, a8, a5),
                 [this](const TJwwEntSld2& s) { S_Solid2(s.x1, s.y1, s.x2, s.y2); });
}

void TJGdata::S_EntSld3(int32_t no, int32_t a1, int32_t a2, int32_t a3, int32_t a8) {
  Emit<kEntSld3>(*this, no, a1, a2, SolidStyle(*this, a3, a8),
                 [this](const TJwwEntSld3& s) { S_Solid3(s.x1, s.y1, s.x2, s.y2, s.x3, s.y3); });
}

void TJGdata::S_EntSld4(int32_t no, int32_t a1, int32_t a2, int32_t a3, int32_t a8) {
  Emit<kEntSld4>(*this, no, a1, a2, SolidStyle(*this, a3, a8), [this](const TJwwEntSld4& s) {
    S_Solid4(s.x1, s.y1, s.x2, s.y2, s.x3, s.y3, s.x4, s.y4);
  });
}

void TJGdata::S_EntSldC(int32_t no, int32_t a1, int32_t a2, int32_t a3, int32_t a8) {
  Emit<kEntSldC>(*this, no, a1, a2, SolidStyle(*this, a3, a8), [this](const TJwwEntSldC& s) {
    S_SolidC(s.cx, s.cy, s.cr, s.he, s.ka, s.sa, s.da, s.fl);
  });
}

void TJGdata::S_EntSldE(int32_t no, int32_t a1, int32_t a2, int32_t a3, int32_t a8, int32_t a5) {
  Emit<kEntSldE>(*this, no, a1, a2, SolidStyle(*this, a3, a8, a5), [this](const TJwwEntSldC& s) {
    S_SolidD(s.cx, s.cy, s.cr, s.he, s.ka, s.sa, s.da, s.fl);
  });
}

void TJGdata::S_EntSldO(int32_t no, int32_t a1, int32_t a2, int32_t a3, int32_t a8) {
  Emit<kEntSldO>(*this, no, a1, a2, SolidStyle(*this, a3, a8), [this](const TJwwEntSldD& s) {
    S_SolidO(s.cx, s.cy, s.cr, s.he, s.ka, s.sa, s.da, s.ri);
  });
}

void TJGdata::S_EntSldG(int32_t no, int32_t a1, int32_t a2, int32_t a3, int32_t a8) {
  Emit<kEntSldG>(*this, no, a1, a2, SolidStyle(*this, a3, a8), [this](const TJwwEntSldD& s) {
    S_SolidG(s.cx, s.cy, s.cr, s.he, s.ka, s.sa, s.da, s.ri);
  });
}

// Each kind's emitter with the overrides it takes, by name; a kind added to
// the table needs its line here (or an explicit nothing, as blocks have).
void TJGdataInternals::EmitOne(TJGdata& d, const TJwwEntNo& e, const jwwgaibu::Overrides& a) {
  using jwwgaibu::EntKind;
  const int32_t no = e.no;
  const auto emit = jwwgaibu::Overloaded{
      [&](EntKind<kEntLine>) { d.S_EntLine(no, a.group, a.layer, a.colour, a.lineType, a.width); },
      [&](EntKind<kEntCircle>) {
        d.S_EntCirc(no, a.group, a.layer, a.colour, a.lineType, a.width);
      },
      [&](EntKind<kEntArc>) { d.S_EntArc(no, a.group, a.layer, a.colour, a.lineType, a.width); },
      [&](EntKind<kEntText>) { d.S_EntText(no, a.group, a.layer, a.textColour, a.textOption); },
      [&](EntKind<kEntPnt>) { d.S_EntPnt(no, a.group, a.layer, a.colour, a.width); },
      [&](EntKind<kEntMark>) { d.S_EntMark(no, a.group, a.layer, a.colour, a.width); },
      [&](EntKind<kEntDim>) {
        d.S_EntDim(no, a.group, a.layer, a.colour, a.lineType, a.width, a.textColour, a.textOption);
      },
      [](EntKind<kEntBlk>) {},  // block references are never written
      [&](EntKind<kEntSld2>) { d.S_EntSld2(no, a.group, a.layer, a.colour, a.solidRgb, a.width); },
      [&](EntKind<kEntSld3>) { d.S_EntSld3(no, a.group, a.layer, a.colour, a.solidRgb); },
      [&](EntKind<kEntSld4>) { d.S_EntSld4(no, a.group, a.layer, a.colour, a.solidRgb); },
      [&](EntKind<kEntSldC>) { d.S_EntSldC(no, a.group, a.layer, a.colour, a.solidRgb); },
      [&](EntKind<kEntSldE>) { d.S_EntSldE(no, a.group, a.layer, a.colour, a.solidRgb, a.width); },
      [&](EntKind<kEntSldO>) { d.S_EntSldO(no, a.group, a.layer, a.colour, a.solidRgb); },
      [&](EntKind<kEntSldG>) { d.S_EntSldG(no, a.group, a.layer, a.colour, a.solidRgb); },
  };
  static_assert(jwwgaibu::KindVisitor<decltype(emit)>, "every kind needs its emitter here");
  jwwgaibu::VisitKind(e.yn, emit);
}

// --- all entities -----------------------------------------------------------------

namespace {

jwwgaibu::Overrides Named(int32_t a1, int32_t a2, int32_t a3, int32_t a4, int32_t a5, int32_t a6,
                          int32_t a7, int32_t a8) {
  return jwwgaibu::Overrides{.group = a1,
                             .layer = a2,
                             .colour = a3,
                             .lineType = a4,
                             .width = a5,
                             .textColour = a6,
                             .textOption = a7,
                             .solidRgb = a8};
}

}  // namespace

void TJGdata::S_EntAll(int32_t a1, int32_t a2, int32_t a3, int32_t a4, int32_t a5, int32_t a6,
                       int32_t a7, int32_t a8) {
  TJGdataInternals::Prologue(*this);
  TJGdataInternals::EmitAll(*this, Named(a1, a2, a3, a4, a5, a6, a7, a8), false);
  TJGdataInternals::Epilogue(*this);
}

void TJGdata::S_EntAllp(int32_t a1, int32_t a2, int32_t a3, int32_t a4, int32_t a5, int32_t a6,
                        int32_t a7, int32_t a8) {
  TJGdataInternals::Prologue(*this);
  TJGdataInternals::EmitAll(*this, Named(a1, a2, a3, a4, a5, a6, a7, a8), true);
  TJGdataInternals::Epilogue(*this);
}

void TJGdataInternals::Prologue(TJGdata& d) {
  if (d.Zusun) SendLine(d, u"bz");
}

void TJGdataInternals::Epilogue(TJGdata& d) {
  d.S_LGrp(d.CurLGrp);
  d.S_Lay(d.CurLay);
}

bool TJGdataInternals::EmitAll(TJGdata& d, const jwwgaibu::Overrides& a, bool polylines) {
  const bool stopped = polylines ? d.EmitKeepingPolylines(a) : d.EmitInOrder(a);
  if (stopped) {
    d.StopJwwGaibu();
  } else {
    d.w_Reemitted = true;
  }
  return !stopped;
}

bool TJGdata::EmitInOrder(const jwwgaibu::Overrides& a) {
  const int32_t n = IndexLength(*this);
  for (int32_t i = 0; i < n; ++i) {
    if (EscAt(i)) return true;
    TJGdataInternals::EmitOne(*this, EntNo[static_cast<size_t>(i)], a);
  }
  return false;
}

bool TJGdata::EmitKeepingPolylines(const jwwgaibu::Overrides& a) {
  const int32_t n = IndexLength(*this);
  int32_t openCrv = 0;
  int32_t highest = 0;

  // First pass: everything but the lines of polylines, which wait.
  std::vector<CurveLine> curveLines;
  for (int32_t i = 0; i < n; ++i) {
    if (EscAt(i)) return true;
    const TJwwEntNo& e = EntNo[static_cast<size_t>(i)];
    if (e.yn != kEntLine) {
      TJGdataInternals::EmitOne(*this, e, a);
      continue;
    }
    const TJwwEntLine* l = RecordAt<kEntLine>(*this, e.no);
    if (!l) continue;
    if (l->CrvNo <= 0) {
      S_EntPLine(e.no, i, openCrv, a.group, a.layer, a.colour, a.lineType, a.width);
    } else {
      highest = std::max(highest, l->CrvNo);
      curveLines.push_back(CurveLine{l->CrvNo, i});
    }
  }

  // Second pass: the polylines by increasing curve number, each line told
  // where the next line of its curve stands (the position before it), or
  // n + 1 when there is none. Esc is asked once per curve number, whether
  // the number has lines or not.
  if (highest > 0) {
    SortByCurve(curveLines, highest);
    size_t k = 0;
    for (int64_t c = 1; c <= highest; ++c) {
      if (EscPressed()) return true;
      openCrv = 0;
      for (; k < curveLines.size() && curveLines[k].crv == c; ++k) {
        const bool last = k + 1 == curveLines.size() || curveLines[k + 1].crv != c;
        const int32_t pos = last ? n + 1 : curveLines[k + 1].pos - 1;
        const int32_t no = EntNo[static_cast<size_t>(curveLines[k].pos)].no;
        S_EntPLine(no, pos, openCrv, a.group, a.layer, a.colour, a.lineType, a.width);
      }
    }
  }
  return false;
}

jwwgaibu::Losses TJGdataInternals::BlocksLeftOut(const TJGdata& d) {
  jwwgaibu::Losses out;
  if (!d.w_Reemitted) return out;
  out.count = static_cast<size_t>(std::max(d.EntBlkN, 0));
  for (size_t k = 0; k < out.count && k < d.w_BlkLine.size(); ++k) {
    const size_t line = d.w_BlkLine[k];
    if (line == 0) continue;
    if (out.firstLines.size() == jwwgaibu::Losses::kFirstLines) {
      out.moreLines = true;
      continue;
    }
    out.firstLines.push_back(line);
  }
  std::sort(out.firstLines.begin(), out.firstLines.end());
  return out;
}

void TJGdataInternals::NoteBlockLine(TJGdata& d, int32_t index, size_t line) {
  if (index < 0) return;
  const size_t k = static_cast<size_t>(index);
  if (d.w_BlkLine.size() <= k) d.w_BlkLine.resize(k + 1, 0);
  d.w_BlkLine[k] = line;
}
