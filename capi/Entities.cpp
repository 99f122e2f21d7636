// Held entities by their place in the model's order, as plain C records.
#include "capi/Handle.h"
#include "exchange/EntityKinds.h"

using capi::Call;
using capi::NeedIndex;
using capi::NeedPointer;

namespace {

// Copies entities out of the model as C records, addressed by their position in its order.
// jwwgaibu_entity_get looks up the order entry, VisitEnt passes on the record it names, and the
// Fill overload for that record's type writes the matching union member. Strings in a record point
// into the handle and last until the next call on it that goes through Call, so a caller walking
// the entities must copy them before asking for the next one.
jwwgaibu_attr Attr(const TJwwEntAttr& a) {
  return jwwgaibu_attr{a.IPNo, a.LGrp, a.Lay, a.Col, a.Ltp, a.Wid, a.Attr};
}

jwwgaibu_line Line(const TJwwEntLine& r) {
  // Values are matched to fields by position, so a change of field order in jwwgaibu.h must be
  // followed here; swapped doubles would still compile.
  return jwwgaibu_line{Attr(r.att), r.CrvNo, r.x1, r.y1, r.x2, r.y2};
}

// Needs the handle because both strings are converted to UTF-8 and stored there; adding the second
// leaves the first one's address valid.
jwwgaibu_text Text(jwwgaibu_model& h, const TJwwEntText& r) {
  return jwwgaibu_text{Attr(r.att), r.no, r.cc, r.cn, r.mw,         r.mh,        r.md,
                       r.x1,        r.y1, r.x2, r.y2, h.Hand(r.fo), h.Hand(r.st)};
}

// One overload per record type; kinds sharing one are told apart by the
// caller's `kind`.
struct Fill {
  jwwgaibu_model& h;
  jwwgaibu_entity& e;

  void operator()(const TJwwEntLine& r) const { e.u.line = Line(r); }
  void operator()(const TJwwEntCircle& r) const {
    e.u.circle = jwwgaibu_circle{Attr(r.att), r.cx, r.cy, r.cr};
  }
  void operator()(const TJwwEntArc& r) const {
    e.u.arc = jwwgaibu_arc{Attr(r.att), r.cx, r.cy, r.cr, r.sa, r.ea, r.he, r.ka};
  }
  void operator()(const TJwwEntText& r) const { e.u.text = Text(h, r); }
  void operator()(const TJwwEntPnt& r) const { e.u.pnt = jwwgaibu_pnt{Attr(r.att), r.px, r.py}; }
  void operator()(const TJwwEntMark& r) const {
    e.u.mark = jwwgaibu_mark{Attr(r.att), r.px, r.py, r.bai, r.ang, r.cod};
  }
  void operator()(const TJwwEntDim& r) const {
    e.u.dim = jwwgaibu_dim{Attr(r.att), Line(r.lin), Text(h, r.txt)};
  }
  void operator()(const TJwwEntBlk& r) const {
    e.u.block = jwwgaibu_block{Attr(r.att), r.px, r.py, h.Hand(r.nam)};
  }
  void operator()(const TJwwEntSld2& r) const {
    // Two points are known, so the third and fourth are written as zeros; the reader needs `kind`
    // to tell them from real points at the origin.
    e.u.solid = jwwgaibu_solid{Attr(r.att), r.Color, r.x1, r.y1, r.x2, r.y2, 0, 0, 0, 0};
  }
  void operator()(const TJwwEntSld3& r) const {
    e.u.solid = jwwgaibu_solid{Attr(r.att), r.Color, r.x1, r.y1, r.x2, r.y2, r.x3, r.y3, 0, 0};
  }
  void operator()(const TJwwEntSld4& r) const {
    e.u.solid =
        jwwgaibu_solid{Attr(r.att), r.Color, r.x1, r.y1, r.x2, r.y2, r.x3, r.y3, r.x4, r.y4};
  }
  void operator()(const TJwwEntSldC& r) const {
    // This record has fl but no ri, so ri is set to 0.0; the TJwwEntSldD overload does the
    // reverse.
    e.u.round_solid = jwwgaibu_round_solid{Attr(r.att), r.Color, r.cx, r.cy, r.cr, r.he,
                                           r.ka,        r.sa,    r.da, r.fl, 0.0};
  }
  void operator()(const TJwwEntSldD& r) const {
    e.u.round_solid = jwwgaibu_round_solid{Attr(r.att), r.Color, r.cx, r.cy, r.cr, r.he,
                                           r.ka,        r.sa,    r.da, 0,    r.ri};
  }
};

}  // namespace

extern "C" {

const char* jwwgaibu_kind_name(int32_t kind) {
  // Stays the result when VisitKind does not call the lambda.
  const char* name = "";
  jwwgaibu::VisitKind(kind, [&](auto k) { name = decltype(k)::name.data(); });
  return name;
}

jwwgaibu_status jwwgaibu_entity_count(jwwgaibu_model* m, int32_t* out) {
  return Call(m, [&](jwwgaibu_model& h) -> jwwgaibu_status {
    // Testing the status as a condition relies on JWWGAIBU_OK being zero.
    if (auto st = NeedPointer(h, out, "jwwgaibu_entity_count", "out")) return st;
    *out = static_cast<int32_t>(h.d.Order().size());
    return JWWGAIBU_OK;
  });
}

jwwgaibu_status jwwgaibu_entity_get(jwwgaibu_model* m, int32_t index, jwwgaibu_entity* out) {
  return Call(m, [&](jwwgaibu_model& h) -> jwwgaibu_status {
    if (auto st = NeedPointer(h, out, "jwwgaibu_entity_get", "out")) return st;
    const auto order = h.d.Order();
    const auto n = static_cast<long long>(order.size());
    // With three entities the range is 0 to 2. With none, the signed n makes the upper bound -1
    // and every index is refused.
    if (auto st = NeedIndex(h, "jwwgaibu_entity_get", "entity", index, 0, n - 1)) return st;
    const TJwwEntNo e = order[static_cast<std::size_t>(index)];
    // Filled locally, so the caller's record stays untouched when the lookup fails.
    jwwgaibu_entity r{};
    r.kind = e.yn;
    r.no = e.no;
    const TJGdata& d = h.d;
    const bool seen = jwwgaibu::VisitEnt(d, e, [&](auto, const auto& rec) { Fill{h, r}(rec); });
    if (!seen) {
      // An order entry naming nothing: the model was filled by hand.
      return h.Fail(JWWGAIBU_ERR_RANGE, "jwwgaibu_entity_get: entity " + std::to_string(index) +
                                            " names kind " + std::to_string(e.yn) + " entry " +
                                            std::to_string(e.no) + ", which the model lacks");
    }
    *out = r;
    return JWWGAIBU_OK;
  });
}

}  // extern "C"
