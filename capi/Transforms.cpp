// Re-emission with overrides, and the similarity transforms as values the
// caller holds.
#include <cstring>
#include <type_traits>

#include "capi/Handle.h"
#include "exchange/Transform.h"

using capi::Call;
using jwwgaibu::Similarity;

namespace {

// The C value holds the C++ one's bytes: a similarity is a handful of
// numbers and copies as such.
static_assert(std::is_trivially_copyable_v<Similarity>);
static_assert(sizeof(Similarity) <= sizeof(jwwgaibu_similarity));
static_assert(alignof(Similarity) <= alignof(jwwgaibu_similarity));

jwwgaibu_similarity ToC(const Similarity& s) {
  // Zeroed first, so that members lying beyond the Similarity's bytes do not reach the caller
  // uninitialised.
  jwwgaibu_similarity c{};
  std::memcpy(&c, &s, sizeof s);
  return c;
}
// The bytes are taken as they stand, so the C value must have been filled by ToC, through one of
// the functions below that write a similarity.
Similarity FromC(const jwwgaibu_similarity& c) {
  Similarity s;
  std::memcpy(static_cast<void*>(&s), &c, sizeof s);  // trivially copyable, asserted above
  return s;
}

// No model is involved, so a failure is a bare status with no message. Being noexcept, an
// exception from `make` would end the program.
template <class F>
jwwgaibu_status Make(jwwgaibu_similarity* out, F&& make) noexcept {
  if (out == nullptr) return JWWGAIBU_ERR_NULL;
  *out = ToC(make());
  return JWWGAIBU_OK;
}

jwwgaibu::Overrides Take(const jwwgaibu_overrides* o) {
  if (o == nullptr) return jwwgaibu::Overrides{};
  // Initialised by position: the eight values must stay in the order Overrides declares its
  // fields, or a colour could land in the width without an error.
  return jwwgaibu::Overrides{o->group, o->layer,       o->colour,      o->line_type,
                             o->width, o->text_colour, o->text_option, o->solid_rgb};
}

}  // namespace

extern "C" {

jwwgaibu_status jwwgaibu_s_ent_all(jwwgaibu_model* m, const jwwgaibu_overrides* o) {
  // The lambda holds the pointer, not a copy of the struct; Take reads it when the lambda runs,
  // and a null `o` means default overrides.
  return capi::Run(m, [=](TJGdata& d) { d.S_EntAll(Take(o)); });
}
jwwgaibu_status jwwgaibu_s_ent_allp(jwwgaibu_model* m, const jwwgaibu_overrides* o) {
  return capi::Run(m, [=](TJGdata& d) { d.S_EntAllp(Take(o)); });
}

jwwgaibu_status jwwgaibu_identity(jwwgaibu_similarity* out) {
  return Make(out, [] { return Similarity{}; });
}
jwwgaibu_status jwwgaibu_translation(double dx, double dy, jwwgaibu_similarity* out) {
  return Make(out, [=] { return Similarity::Translation(dx, dy); });
}
jwwgaibu_status jwwgaibu_rotation(double degrees, double cx, double cy, jwwgaibu_similarity* out) {
  return Make(out, [=] { return Similarity::Rotation(degrees, cx, cy); });
}
jwwgaibu_status jwwgaibu_scaling(double factor, double cx, double cy, jwwgaibu_similarity* out) {
  return Make(out, [=] { return Similarity::Scaling(factor, cx, cy); });
}
jwwgaibu_status jwwgaibu_mirror(double x1, double y1, double x2, double y2,
                                jwwgaibu_similarity* out) {
  return Make(out, [=] { return Similarity::Mirror(x1, y1, x2, y2); });
}
jwwgaibu_status jwwgaibu_then(const jwwgaibu_similarity* first, const jwwgaibu_similarity* next,
                              jwwgaibu_similarity* out) {
  if (first == nullptr || next == nullptr) return JWWGAIBU_ERR_NULL;
  // FromC copies both operands before Make writes the result, so `out` may be the same object as
  // `first` or `next`.
  return Make(out, [=] { return FromC(*first).Then(FromC(*next)); });
}
jwwgaibu_status jwwgaibu_inverse(const jwwgaibu_similarity* t, jwwgaibu_similarity* out) {
  if (t == nullptr) return JWWGAIBU_ERR_NULL;
  return Make(out, [=] { return FromC(*t).Inverse(); });
}
jwwgaibu_status jwwgaibu_map_point(const jwwgaibu_similarity* t, double* x, double* y) {
  if (t == nullptr || x == nullptr || y == nullptr) return JWWGAIBU_ERR_NULL;
  // x and y are input and output at once: the mapped point replaces the given one.
  FromC(*t).Point(*x, *y);
  return JWWGAIBU_OK;
}
jwwgaibu_status jwwgaibu_similarity_parts(const jwwgaibu_similarity* t, double* factor,
                                          double* degrees, int32_t* mirrors) {
  if (t == nullptr) return JWWGAIBU_ERR_NULL;
  const Similarity s = FromC(*t);
  if (factor != nullptr) *factor = s.Factor();
  if (degrees != nullptr) *degrees = s.Degrees();
  if (mirrors != nullptr) *mirrors = s.Mirrors() ? 1 : 0;
  return JWWGAIBU_OK;
}

jwwgaibu_status jwwgaibu_reemit(jwwgaibu_model* m, const jwwgaibu_similarity* t,
                                const jwwgaibu_reemission* how,
                                jwwgaibu_reemission_report* report) {
  return Call(m, [&](jwwgaibu_model& h) -> jwwgaibu_status {
    jwwgaibu::Reemission r;
    // Without `how`, the Reemission keeps its own defaults, which need not equal a zeroed C
    // struct.
    if (how != nullptr) {
      r.overrides = Take(&how->overrides);
      r.polylines = how->polylines != 0;
      r.prologue = how->prologue != 0;
      r.epilogue = how->epilogue != 0;
    }
    // A null `t` picks the overload without a transform, rather than sending an identity through
    // the other.
    const jwwgaibu::ReemissionReport out =
        t != nullptr ? jwwgaibu::Reemit(h.d, FromC(*t), r) : jwwgaibu::Reemit(h.d, r);
    // The status is OK even for a stopped run; `stopped` in the report tells it apart.
    if (report != nullptr) {
      report->stopped = out.stopped ? 1 : 0;
      capi::CopyLosses(out.blocksLeftOut, report->blocks_left_out);
      report->text = h.Hand(jwwgaibu::ReportText(out));
    }
    return JWWGAIBU_OK;
  });
}

jwwgaibu_status jwwgaibu_transform_all(jwwgaibu_model* m, const jwwgaibu_similarity* t) {
  return Call(m, [&](jwwgaibu_model& h) -> jwwgaibu_status {
    // Here a null transform is an error, unlike in jwwgaibu_reemit, where it is a choice.
    if (auto st = capi::NeedPointer(h, t, "jwwgaibu_transform_all", "the transform")) return st;
    jwwgaibu::Transform(FromC(*t), h.d);
    return JWWGAIBU_OK;
  });
}

jwwgaibu_status jwwgaibu_transform_entity(jwwgaibu_model* m, int32_t index,
                                          const jwwgaibu_similarity* t) {
  return Call(m, [&](jwwgaibu_model& h) -> jwwgaibu_status {
    if (auto st = capi::NeedPointer(h, t, "jwwgaibu_transform_entity", "the transform")) {
      return st;
    }
    // `index` is a position in Order(), not a record number. The size goes to long long so that an
    // empty order gives the range 0 to -1, which admits no index.
    const auto order = h.d.Order();
    const auto n = static_cast<long long>(order.size());
    if (auto st = capi::NeedIndex(h, "jwwgaibu_transform_entity", "entity", index, 0, n - 1)) {
      return st;
    }
    // An index in range can still fail: when Transform returns false for that entry, this too is
    // reported as a range error.
    if (!jwwgaibu::Transform(FromC(*t), h.d, order[static_cast<std::size_t>(index)])) {
      return h.Fail(JWWGAIBU_ERR_RANGE, "jwwgaibu_transform_entity: entity " +
                                            std::to_string(index) + " names no record");
    }
    return JWWGAIBU_OK;
  });
}

}  // extern "C"
