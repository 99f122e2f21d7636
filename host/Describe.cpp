// Describing an exchange file: what it holds, and what the host draws.
#include <algorithm>
#include <array>
#include <sstream>

#include "host/Describe.h"
#include "host/Entities.h"
#include "host/ExchangeFile.h"
#include "host/Text.h"

namespace k274host {
namespace {

// The attributes in brackets behind each entity of DrawList. Flags and the tied point appear only
// when they are not 0, which keeps the common line short.
std::string Attrs(const TJwwEntAttr& a) {
  std::string s = "  [group " + Hex(a.LGrp) + ", layer " + Hex(a.Lay) + ", colour " +
                  std::to_string(a.Col) + ", line type " + std::to_string(a.Ltp) + ", width " +
                  std::to_string(a.Wid);
  if (a.Attr != 0) s += ", flags " + std::to_string(a.Attr);
  if (a.IPNo != 0) s += ", tied to point " + std::to_string(a.IPNo);
  return s + "]";
}

}  // namespace

// `to` is exclusive: 2 and 5 list the entities at indices 2, 3 and 4. A negative or too large `to`
// becomes EntN, and a negative `from` starts at 0.
std::string DrawList(const TJGdata& jg, int32_t from, int32_t to) {
  if (to < 0 || to > jg.EntN) to = jg.EntN;
  std::ostringstream o;
  // One lambda per entity type, picked by overload resolution on the type VisitEntity hands over.
  // A new entity type needs its own lambda here, or the call below does not compile.
  auto describe = Overloaded{
      [&](int32_t, const TJwwEntLine& e) {
        o << "line " << Pt(e.x1, e.y1) << " - " << Pt(e.x2, e.y2);
        // A CrvNo of 0 stands for a line outside any polyline.
        if (e.CrvNo != 0) o << " of polyline " << e.CrvNo;
        o << Attrs(e.att);
      },
      [&](int32_t, const TJwwEntCircle& e) {
        o << "circle centre " << Pt(e.cx, e.cy) << " radius " << Num(e.cr) << Attrs(e.att);
      },
      [&](int32_t, const TJwwEntArc& e) {
        o << "arc centre " << Pt(e.cx, e.cy) << " radius " << Num(e.cr) << " from " << Num(e.sa)
          << " to " << Num(e.ea) << " flatness " << Num(e.he) << " tilt " << Num(e.ka)
          << Attrs(e.att);
      },
      [&](int32_t, const TJwwEntText& e) {
        o << "text \"" << U8(e.st) << "\" at " << Pt(e.x1, e.y1) << " kind " << e.cn << " size "
          << Num(e.mw) << " x " << Num(e.mh) << Attrs(e.att);
      },
      [&](int32_t, const TJwwEntPnt& e) { o << "point " << Pt(e.px, e.py) << Attrs(e.att); },
      [&](int32_t, const TJwwEntMark& e) {
        o << "mark " << Pt(e.px, e.py) << " code " << e.cod << " factor " << Num(e.bai) << " angle "
          << Num(e.ang) << Attrs(e.att);
      },
      [&](int32_t, const TJwwEntDim& e) {
        o << "dimension " << Pt(e.lin.x1, e.lin.y1) << " - " << Pt(e.lin.x2, e.lin.y2) << " text \""
          << U8(e.txt.st) << "\"" << Attrs(e.att);
      },
      [&](int32_t, const TJwwEntBlk& e) {
        o << "block \"" << U8(e.nam) << "\" at " << Pt(e.px, e.py) << Attrs(e.att);
      },
      [&](int32_t, const TJwwEntSld2& e) {
        o << "solid " << Pt(e.x1, e.y1) << " - " << Pt(e.x2, e.y2) << " rgb " << e.Color
          << Attrs(e.att);
      },
      [&](int32_t, const TJwwEntSld3& e) {
        o << "solid " << Pt(e.x1, e.y1) << " " << Pt(e.x2, e.y2) << " " << Pt(e.x3, e.y3) << " rgb "
          << e.Color << Attrs(e.att);
      },
      [&](int32_t, const TJwwEntSld4& e) {
        o << "solid " << Pt(e.x1, e.y1) << " " << Pt(e.x2, e.y2) << " " << Pt(e.x3, e.y3) << " "
          << Pt(e.x4, e.y4) << " rgb " << e.Color << Attrs(e.att);
      },
      [&](int32_t, const TJwwEntSldC& e) {
        o << "round solid centre " << Pt(e.cx, e.cy) << " radius " << Num(e.cr) << " rgb "
          << e.Color << Attrs(e.att);
      },
      [&](int32_t, const TJwwEntSldD& e) {
        o << "ring solid centre " << Pt(e.cx, e.cy) << " radius " << Num(e.cr) << " inner "
          << Num(e.ri) << " rgb " << e.Color << Attrs(e.att);
      },
  };
  for (int32_t i = std::max(from, 0); i < to; ++i) {
    // The generic lambda ends each line in one place, so the descriptions above must not write a
    // newline themselves.
    VisitEntity(jg, i, [&](int32_t kind, const auto& e) {
      describe(kind, e);
      o << "\n";
    });
  }
  // With four entities, a `from` of 4 gives to = 4: the loop does not run and the list says so
  // instead of being empty.
  if (to <= from) o << "nothing\n";
  return o.str();
}

// The encoding is judged on the raw bytes, while the names and numbers come from jg, so both
// arguments must belong to the same file.
std::string Info(const TJGdata& jg, std::string_view bytes) {
  std::ostringstream o;
  o << "encoding: " << EncodingName(EncodingOf(bytes)) << "\n";
  if (!jg.ZumenFile.empty()) o << "drawing file: " << U8(jg.ZumenFile) << "\n";
  o << "sheet: " << Num(jg.ZumenXsize) << " x " << Num(jg.ZumenYsize) << ", axis angle "
    << Num(jg.Jikukaku) << "\n";
  o << "current: layer group " << Hex(jg.CurLGrp) << ", layer " << Hex(jg.CurLay) << ", colour "
    << jg.CurCol << ", line type " << jg.CurLtp << ", width ";
  // CurWid is shown only when WidF is set; otherwise its value would look like one the file had
  // given.
  if (jg.WidF) {
    o << jg.CurWid;
  } else {
    o << "not stated";
  }
  o << ", text kind " << jg.CurMjs;
  if (!jg.CurFont.empty()) o << ", font " << U8(jg.CurFont);
  o << "\n";

  // The rows are gathered apart so that the heading is written only if there are any. The layers
  // below do the same.
  std::ostringstream groups;
  // States and names are two parallel arrays, so the loop stops at the shorter one.
  for (std::size_t g = 0; g < jg.LGrpStat.size() && g < jg.LGrpName.size(); ++g) {
    // Groups with state 0 and no name are left out; either one alone is enough for a row.
    if (jg.LGrpStat[g] == 0 && jg.LGrpName[g].empty()) continue;
    groups << "  " << Hex(static_cast<int32_t>(g)) << " state " << jg.LGrpStat[g];
    if (!jg.LGrpName[g].empty()) groups << " \"" << U8(jg.LGrpName[g]) << "\"";
    groups << "\n";
  }
  if (!groups.str().empty()) o << "layer groups:\n" << groups.str();
  std::ostringstream layers;
  for (std::size_t l = 0; l < jg.LayStat.size() && l < jg.LayName.size(); ++l) {
    if (jg.LayStat[l] == 0 && jg.LayName[l].empty()) continue;
    // The layers lie in one flat array, 16 to a group: index 37 is group 2, layer 5.
    layers << "  " << Hex(static_cast<int32_t>(l / 16)) << "-" << Hex(static_cast<int32_t>(l % 16))
           << " state " << jg.LayStat[l];
    if (!jg.LayName[l].empty()) layers << " \"" << U8(jg.LayName[l]) << "\"";
    layers << "\n";
  }
  if (!layers.str().empty()) o << "layers:\n" << layers.str();

  // Indexed by a point's sta; the first entry is empty, as a sta of 0 adds nothing.
  static constexpr std::array<const char*, 5> kHow{"", " -", " ln", " ci", " ch"};
  int32_t given = 0;
  for (const auto& p : jg.IPoints) given += p.flg ? 1 : 0;
  o << "indicated points: " << given << "\n";
  // Points are shown under their index in IPoints, so the numbers may have gaps where flg is not
  // set.
  for (std::size_t n = 0; n < jg.IPoints.size(); ++n) {
    const auto& p = jg.IPoints[n];
    if (!p.flg) continue;
    o << "  " << n << " " << Pt(p.x, p.y);
    // A sta outside the table is left out rather than used as an index.
    if (p.sta > 0 && p.sta < static_cast<int32_t>(kHow.size()))
      o << kHow[static_cast<std::size_t>(p.sta)];
    o << "\n";
  }

  // Per kind of the library's table, so that a kind added there is counted
  // here too.
  o << "entities: " << jg.EntN;
  // The separator also records whether a kind was written: it opens the bracket first and turns
  // into a comma after that. Counts of 2, 0 and 1 for kinds A, B and C give " (As 2, Cs 1)".
  std::string sep = " (";
  jwwgaibu::ForEachKind([&](auto k) {
    using K = decltype(k);
    // Only the type of k matters: it carries a pointer to the member of TJGdata that holds its
    // count.
    const int32_t n = jg.*K::count;
    if (n == 0) return;
    o << sep << K::name << "s " << n;
    sep = ", ";
  });
  // Still " (" here means that no kind had entities, so there is no bracket to close.
  if (sep == ", ") o << ")";
  o << "\n";
  return o.str();
}

// Works through ViewOf instead of a lambda per type, so it names each number and text where
// DrawList writes phrases. With no entity from `from` on, the result is empty.
std::string EntityListing(const TJGdata& jg, const std::vector<int32_t>& lineOf, int32_t from) {
  std::ostringstream o;
  for (int32_t i = std::max(from, 0); i < jg.EntN; ++i) {
    const EntityView v = ViewOf(jg, i);
    o << "line ";
    // lineOf may be shorter than the entity list; entities past its end get "?" as their line.
    if (static_cast<size_t>(i) < lineOf.size()) {
      o << lineOf[static_cast<size_t>(i)];
    } else {
      o << "?";
    }
    o << ": " << v.kindName << " [group " << Hex(v.att.LGrp) << ", layer " << Hex(v.att.Lay)
      << ", colour " << v.att.Col << ", line type " << v.att.Ltp << ", width " << v.att.Wid;
    if (v.att.Attr != 0) o << ", flags " << v.att.Attr;
    if (v.att.IPNo != 0) o << ", tied to point " << v.att.IPNo;
    o << "]";
    for (const auto& [name, x] : v.numbers) o << " " << name << "=" << Num(x);
    // The texts of an EntityView are UTF-8 already, so they need no U8 here.
    for (const auto& [name, t] : v.texts) o << " " << name << "=\"" << t << "\"";
    o << "\n";
  }
  return o.str();
}

}  // namespace k274host
