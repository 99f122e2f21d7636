// What the file said besides its entities: header settings, the host's
// current attributes, layer state and indicated points.
#include <algorithm>

#include "capi/Handle.h"

using capi::Call;
using capi::NeedIndex;
using capi::NeedPointer;

extern "C" {

jwwgaibu_status jwwgaibu_header_get(jwwgaibu_model* m, jwwgaibu_header* out) {
  return Call(m, [&](jwwgaibu_model& h) -> jwwgaibu_status {
    if (auto st = NeedPointer(h, out, "jwwgaibu_header_get", "out")) return st;
    const TJGdata& d = h.d;
    // Filling a local first means the caller's struct changes in one assignment at the end; an
    // exception on the way leaves it as it was. The braces zero any field not set below.
    jwwgaibu_header r{};
    r.utf8 = d.MojiCode ? 1 : 0;
    r.axis_angle = d.Jikukaku;
    // Hand is called again for the font, and both pointers go out in one struct, so this text has
    // to stay valid across the later Hand call.
    r.drawing_file = h.Hand(d.ZumenFile);
    // std::copy takes its length from LGrpScale alone, so group_scale needs at least as many
    // elements.
    std::copy(d.LGrpScale.begin(), d.LGrpScale.end(), r.group_scale);
    r.sheet_width = d.ZumenXsize;
    r.sheet_height = d.ZumenYsize;
    r.zusun = d.Zusun ? 1 : 0;
    r.area_x1 = d.AreaX1;
    r.area_y1 = d.AreaY1;
    r.area_x2 = d.AreaX2;
    r.area_y2 = d.AreaY2;
    r.cur_group = d.CurLGrp;
    r.cur_layer = d.CurLay;
    r.cur_colour = d.CurCol;
    r.cur_line_type = d.CurLtp;
    r.cur_width = d.CurWid;
    r.cur_text_kind = d.CurMjs;
    r.cur_text_width = d.CurMjsW;
    r.cur_text_height = d.CurMjsH;
    r.cur_text_spacing = d.CurMjsD;
    r.cur_text_colour = d.CurMjsC;
    r.cur_font = h.Hand(d.CurFont);
    r.width_stated = d.WidF ? 1 : 0;
    r.point_lines = d.IPointN;
    *out = r;
    return JWWGAIBU_OK;
  });
}

jwwgaibu_status jwwgaibu_text_kind_get(jwwgaibu_model* m, int32_t k, jwwgaibu_text_kind* out) {
  return Call(m, [&](jwwgaibu_model& h) -> jwwgaibu_status {
    if (auto st = NeedPointer(h, out, "jwwgaibu_text_kind_get", "out")) return st;
    // Kinds count from 1 and k is used unshifted, so Mojisyu needs eleven elements, with element 0
    // out of reach here.
    if (auto st = NeedIndex(h, "jwwgaibu_text_kind_get", "text kind", k, 1, 10)) return st;
    const TJwwMojisyu& t = h.d.Mojisyu[static_cast<std::size_t>(k)];
    *out = jwwgaibu_text_kind{t.W, t.H, t.D, t.C};
    return JWWGAIBU_OK;
  });
}

jwwgaibu_status jwwgaibu_rgb_get(jwwgaibu_model* m, int32_t k, int32_t* out) {
  return Call(m, [&](jwwgaibu_model& h) -> jwwgaibu_status {
    if (auto st = NeedPointer(h, out, "jwwgaibu_rgb_get", "out")) return st;
    // The same 1-based scheme: slot 356 reads element 356, so the table needs 357.
    if (auto st = NeedIndex(h, "jwwgaibu_rgb_get", "RGB slot", k, 1, 356)) return st;
    *out = h.d.RGB[static_cast<std::size_t>(k)];
    return JWWGAIBU_OK;
  });
}

jwwgaibu_status jwwgaibu_group_get(jwwgaibu_model* m, int32_t g, int32_t* state,
                                   const char** name) {
  return Call(m, [&](jwwgaibu_model& h) -> jwwgaibu_status {
    if (auto st = NeedPointer(h, state, "jwwgaibu_group_get", "state")) return st;
    if (auto st = NeedIndex(h, "jwwgaibu_group_get", "layer group", g, 0, 15)) return st;
    const auto k = static_cast<std::size_t>(g);
    // DataFree leaves the tables empty.
    *state = k < h.d.LGrpStat.size() ? h.d.LGrpStat[k] : 0;
    // `name` may be null for a caller who wants just the state. The name table is measured
    // separately, and a missing entry gives an empty text with an OK status.
    if (name != nullptr) *name = h.Hand(k < h.d.LGrpName.size() ? h.d.LGrpName[k] : u"");
    return JWWGAIBU_OK;
  });
}

jwwgaibu_status jwwgaibu_layer_get(jwwgaibu_model* m, int32_t g, int32_t layer, int32_t* state,
                                   const char** name) {
  return Call(m, [&](jwwgaibu_model& h) -> jwwgaibu_status {
    if (auto st = NeedPointer(h, state, "jwwgaibu_layer_get", "state")) return st;
    if (auto st = NeedIndex(h, "jwwgaibu_layer_get", "layer group", g, 0, 15)) return st;
    // The layer needs its own check: group 0 with layer 16 would give index 16, which is layer 0
    // of group 1.
    if (auto st = NeedIndex(h, "jwwgaibu_layer_get", "layer", layer, 0, 15)) return st;
    // Sixteen layers to a group in one flat table: group 2, layer 5 is 2 * 16 + 5 = 37, and the
    // last index is 255.
    const auto k = static_cast<std::size_t>(g) * 16 + static_cast<std::size_t>(layer);
    *state = k < h.d.LayStat.size() ? h.d.LayStat[k] : 0;
    if (name != nullptr) *name = h.Hand(k < h.d.LayName.size() ? h.d.LayName[k] : u"");
    return JWWGAIBU_OK;
  });
}

jwwgaibu_status jwwgaibu_point_get(jwwgaibu_model* m, int32_t k, jwwgaibu_point* out) {
  return Call(m, [&](jwwgaibu_model& h) -> jwwgaibu_status {
    if (auto st = NeedPointer(h, out, "jwwgaibu_point_get", "out")) return st;
    if (auto st = NeedIndex(h, "jwwgaibu_point_get", "indicated point", k, 1, 99)) return st;
    const auto i = static_cast<std::size_t>(k);
    // A number within 1 to 99 that has no stored point still succeeds and yields a default-made
    // one.
    const TJwwIndPoint p = i < h.d.IPoints.size() ? h.d.IPoints[i] : TJwwIndPoint{};
    *out = jwwgaibu_point{p.flg ? 1 : 0, p.x, p.y, p.sta};
    return JWWGAIBU_OK;
  });
}

}  // extern "C"
