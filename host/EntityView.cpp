// Every entity as named numbers and texts, for the JSON report, the entity
// listing and the comparison of two answers. One overload per record type
// and no catch-all, so a kind added to the table fails to build here until
// it is described.
#include "host/Describe.h"
#include "host/Entities.h"
#include "host/Text.h"

namespace k274host {
namespace {

// Appends, so the entries keep the order of the calls and a repeated name would give a second
// entry. Integer fields are stored as doubles like the rest.
void Put(EntityView& v, const char* name, double x) {
  v.numbers.emplace_back(name, x);
}

// Used for a text entity with an empty prefix and for a dimension's text with "text.", so that the
// text's "text.x1" can stand beside the line's own "x1" in one view. With that prefix the string
// itself is named "text.text".
void Text(EntityView& v, const TJwwEntText& e, const std::string& prefix) {
  // The names are plain char pointers; adding them to the std::string prefix builds the full name
  // for each entry.
  for (const auto& [n, x] :
       std::initializer_list<std::pair<const char*, double>>{{"x1", e.x1},
                                                             {"y1", e.y1},
                                                             {"x2", e.x2},
                                                             {"y2", e.y2},
                                                             {"width", e.mw},
                                                             {"height", e.mh},
                                                             {"spacing", e.md}}) {
    v.numbers.emplace_back(prefix + n, x);
  }
  v.numbers.emplace_back(prefix + "textKind", e.cn);
  v.numbers.emplace_back(prefix + "command", e.no);
  v.numbers.emplace_back(prefix + "option", e.cc);
  v.texts.emplace_back(prefix + "text", U8(e.st));
  // An empty font name gives no entry, so a reader of the view has to accept that "font" is
  // missing.
  if (!e.fo.empty()) v.texts.emplace_back(prefix + "font", U8(e.fo));
}

}  // namespace

// The name is a compile-time member of the table entry that VisitKind passes in. It stays empty if
// the lambda is not called.
std::string KindName(int32_t kind) {
  std::string name;
  jwwgaibu::VisitKind(kind, [&](auto k) { name = decltype(k)::name; });
  return name;
}

// Visits the entity up to three times: for the numbers and texts of its record, for its
// attributes, and once more to correct the attributes of a dimension. An index outside the model
// gives a view with no numbers or texts and with the kind and attributes left as constructed.
EntityView ViewOf(const TJGdata& jg, int32_t i) {
  EntityView v;
  // The record's type alone picks the overload, which is why the kind number goes unnamed in each
  // of them.
  VisitEntity(jg, i,
              Overloaded{
                  [&](int32_t, const TJwwEntLine& e) {
                    Put(v, "x1", e.x1), Put(v, "y1", e.y1), Put(v, "x2", e.x2), Put(v, "y2", e.y2);
                    // Only a line with a curve number other than 0 gets this entry; a single line
                    // has none.
                    if (e.CrvNo != 0) Put(v, "polyline", e.CrvNo);
                  },
                  [&](int32_t, const TJwwEntCircle& e) {
                    Put(v, "cx", e.cx), Put(v, "cy", e.cy), Put(v, "r", e.cr);
                  },
                  [&](int32_t, const TJwwEntArc& e) {
                    // An arc is given by its start and end angles, while the circular solids below
                    // carry a start and a sweep.
                    Put(v, "cx", e.cx), Put(v, "cy", e.cy), Put(v, "r", e.cr),
                        Put(v, "start", e.sa), Put(v, "end", e.ea), Put(v, "flatness", e.he),
                        Put(v, "tilt", e.ka);
                  },
                  [&](int32_t, const TJwwEntText& e) { Text(v, e, ""); },
                  [&](int32_t, const TJwwEntPnt& e) { Put(v, "x", e.px), Put(v, "y", e.py); },
                  [&](int32_t, const TJwwEntMark& e) {
                    Put(v, "x", e.px), Put(v, "y", e.py), Put(v, "code", e.cod),
                        Put(v, "factor", e.bai), Put(v, "angle", e.ang);
                  },
                  [&](int32_t, const TJwwEntDim& e) {
                    // The dimension line takes the plain names, the same as those of a line
                    // entity; the text follows under its prefix.
                    Put(v, "x1", e.lin.x1), Put(v, "y1", e.lin.y1), Put(v, "x2", e.lin.x2),
                        Put(v, "y2", e.lin.y2);
                    Text(v, e.txt, "text.");
                  },
                  [&](int32_t, const TJwwEntBlk& e) {
                    Put(v, "x", e.px), Put(v, "y", e.py);
                    v.texts.emplace_back("name", U8(e.nam));
                  },
                  [&](int32_t, const TJwwEntSld2& e) {
                    Put(v, "x1", e.x1), Put(v, "y1", e.y1), Put(v, "x2", e.x2), Put(v, "y2", e.y2),
                        Put(v, "rgb", e.Color);
                  },
                  [&](int32_t, const TJwwEntSld3& e) {
                    Put(v, "x1", e.x1), Put(v, "y1", e.y1), Put(v, "x2", e.x2), Put(v, "y2", e.y2),
                        Put(v, "x3", e.x3), Put(v, "y3", e.y3), Put(v, "rgb", e.Color);
                  },
                  [&](int32_t, const TJwwEntSld4& e) {
                    Put(v, "x1", e.x1), Put(v, "y1", e.y1), Put(v, "x2", e.x2), Put(v, "y2", e.y2),
                        Put(v, "x3", e.x3), Put(v, "y3", e.y3), Put(v, "x4", e.x4),
                        Put(v, "y4", e.y4), Put(v, "rgb", e.Color);
                  },
                  [&](int32_t, const TJwwEntSldC& e) {
                    // Holds "sweep" where the arc has "end", so the two must not be compared name
                    // for name.
                    Put(v, "cx", e.cx), Put(v, "cy", e.cy), Put(v, "r", e.cr),
                        Put(v, "flatness", e.he), Put(v, "tilt", e.ka), Put(v, "start", e.sa),
                        Put(v, "sweep", e.da), Put(v, "code", e.fl), Put(v, "rgb", e.Color);
                  },
                  [&](int32_t, const TJwwEntSldD& e) {
                    Put(v, "cx", e.cx), Put(v, "cy", e.cy), Put(v, "r", e.cr),
                        Put(v, "inner", e.ri), Put(v, "flatness", e.he), Put(v, "tilt", e.ka),
                        Put(v, "start", e.sa), Put(v, "sweep", e.da), Put(v, "rgb", e.Color);
                  },
              });
  // The visit above does nothing for such an index, but EntNo is indexed directly below, so the
  // range has to be tested again here.
  if (i < 0 || i >= jg.EntN || static_cast<size_t>(i) >= jg.EntNo.size()) return v;
  v.kind = jg.EntNo[static_cast<size_t>(i)].yn;
  v.kindName = KindName(v.kind);
  // One generic lambda serves all the kinds, so each record type needs an `att` member. It copies
  // the whole of `att` and therefore has to run before the dimension's own values are put in.
  VisitEntity(jg, i, [&](int32_t, const auto& e) { v.att = e.att; });
  // A dimension's colour, line type and width are its line's.
  VisitEntity(jg, i,
              Overloaded{[&](int32_t, const TJwwEntDim& e) {
                           // Replaces these three fields only; the other attributes stay those of
                           // the dimension record. The generic overload beside it leaves the other
                           // kinds alone.
                           v.att.Col = e.lin.att.Col, v.att.Ltp = e.lin.att.Ltp,
                           v.att.Wid = e.lin.att.Wid;
                         },
                         [](int32_t, const auto&) {}});
  return v;
}

}  // namespace k274host
